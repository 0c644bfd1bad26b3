package jvmtest;

import com.quillory.bolo3.SavedGamesHelper;
import com.quillory.bolo3.VindletActivity;
import com.quillory.bolo3.ads.AdSupersonic;
import com.quillory.bolo3.ads.ChartBoostHelper;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.atomic.AtomicBoolean;
import javax.imageio.ImageIO;

/**
 * Drives the game through the JNI library from a real JVM: checks the host classes against the
 * host's tables, calls every host method from C++, fires every native callback (also from many
 * threads at once and during teardown) and checks what the game made of them.
 *
 * Arguments: the library, the table listing ("static|native CLASS NAME SIGNATURE" lines), the
 * resource directory. Exits 1 after printing every failure.
 */
public final class Main {
    private static final String ACTIVITY = "com/quillory/bolo3/VindletActivity";
    private static final String ADS = "com/quillory/bolo3/ads/AdSupersonic";
    private static final String PROMO = "com/quillory/bolo3/ads/ChartBoostHelper";
    private static final String NOTIFICATIONS =
        "com/quillory/LocalNotificationsManager/LocalNotificationsManager";
    /** Korean, Japanese and Russian text, a character outside the BMP and a NUL. */
    private static final String WORLD_TEXT = "김민준 さくら Кирилл 😀 a\u0000b";
    private static final int THREADS = 8;
    private static final int CALLBACKS_PER_THREAD = 10_000;

    private static final List<String> failures = new ArrayList<>();

    private record Entry(boolean nativeMethod, String classPath, String name, String signature) {
        String label() {
            return classPath + "." + name + signature;
        }
    }

    /** One host call: its arguments, the call the host class must record and the result. */
    private record HostCase(String classPath, String name, String signature, Object[] arguments,
                            String recorded, String result) {}

    public static void main(String[] args) throws Exception {
        List<Entry> table = readTable(Path.of(args[1]));
        checkHostClasses(table);
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        check(GameDriver.nativeTableMismatches().isEmpty(),
              "exported natives:\n" + GameDriver.nativeTableMismatches());

        checkCallbacksBeforeBoot();
        check(GameDriver.boot(args[2]), "the game did not launch");
        GameDriver.step(5);
        checkEveryHostMethod(table);
        checkJavaExceptions();
        checkArgumentsThatDoNotFit();
        checkWorldText();
        checkValueWrappers();
        checkSignIn();
        checkOfferwallReward();
        checkOtherCallbacks();
        checkCallbacksFromManyThreads();
        checkCallbacksDuringShutdown();

        if (!failures.isEmpty()) {
            failures.forEach(failure -> System.err.println("FAIL: " + failure));
            System.exit(1);
        }
        System.out.println("jvm host bridge: every check passed");
    }

    private static void check(boolean condition, String failure) {
        if (!condition) {
            failures.add(failure);
        }
    }

    private static void checkEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected <" + expected + "> got <" + actual + ">");
    }

    // ---- the host classes against the tables -------------------------------------------------

    private static List<Entry> readTable(Path path) throws IOException {
        List<Entry> table = new ArrayList<>();
        for (String line : Files.readAllLines(path)) {
            String[] fields = line.split(" ");
            if (fields.length == 4) {
                table.add(new Entry(fields[0].equals("native"), fields[1], fields[2], fields[3]));
            }
        }
        return table;
    }

    private static String descriptor(Class<?> type) {
        if (type.isArray()) {
            return "[" + descriptor(type.getComponentType());
        }
        if (type.isPrimitive()) {
            return switch (type.getName()) {
                case "void" -> "V";
                case "boolean" -> "Z";
                case "byte" -> "B";
                case "char" -> "C";
                case "short" -> "S";
                case "int" -> "I";
                case "long" -> "J";
                case "float" -> "F";
                default -> "D";
            };
        }
        return "L" + type.getName().replace('.', '/') + ";";
    }

    private static String descriptor(Method method) {
        StringBuilder text = new StringBuilder("(");
        for (Class<?> parameter : method.getParameterTypes()) {
            text.append(descriptor(parameter));
        }
        return text.append(')').append(descriptor(method.getReturnType())).toString();
    }

    /** Every entry is a static method (native for callbacks) of its class, and every native of
     *  the host classes is in the table. */
    private static void checkHostClasses(List<Entry> table) {
        Set<String> classPaths = new HashSet<>();
        Set<String> nativesInTable = new HashSet<>();
        for (Entry entry : table) {
            classPaths.add(entry.classPath());
            if (entry.nativeMethod()) {
                nativesInTable.add(entry.label());
            }
            Class<?> type;
            try {
                type = Class.forName(entry.classPath().replace('/', '.'));
            } catch (ClassNotFoundException missing) {
                failures.add(entry.label() + ": no class " + entry.classPath());
                continue;
            }
            boolean found = false;
            for (Method method : type.getDeclaredMethods()) {
                if (method.getName().equals(entry.name())
                    && descriptor(method).equals(entry.signature())) {
                    int modifiers = method.getModifiers();
                    found = Modifier.isStatic(modifiers)
                        && Modifier.isNative(modifiers) == entry.nativeMethod();
                }
            }
            check(found, entry.label() + ": the host class has no "
                             + (entry.nativeMethod() ? "static native" : "static") + " method "
                             + entry.name() + " with that signature");
        }
        for (String classPath : classPaths) {
            try {
                Class<?> type = Class.forName(classPath.replace('/', '.'));
                for (Method method : type.getDeclaredMethods()) {
                    String label = classPath + "." + method.getName() + descriptor(method);
                    check(!Modifier.isNative(method.getModifiers())
                              || nativesInTable.contains(label),
                          label + ": a native method the table lacks");
                }
            } catch (ClassNotFoundException missing) {
                // Reported above.
            }
        }
    }

    // ---- host calls from C++ ------------------------------------------------------------------

    private static String hex(String text) {
        StringBuilder digits = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) {
            digits.append(String.format("%02x", b & 0xff));
        }
        return digits.toString();
    }

    private static Object[] args(Object... values) {
        return values;
    }

    private static List<HostCase> hostCases() {
        String str = "Ljava/lang/String;";
        byte[] data = {1, -2, 127, -128};
        String[] parameters = {"level", "3", "mode", "kids"};
        return List.of(
            new HostCase(ACTIVITY, "appVersion", "()" + str, args(), "appVersion()",
                         "string:" + hex("3.1.4")),
            new HostCase(ACTIVITY, "buildVersion", "()" + str, args(), "buildVersion()",
                         "string:" + hex("314")),
            new HostCase(ACTIVITY, "getInternetConnection", "()I", args(),
                         "getInternetConnection()", "int:1"),
            new HostCase(ACTIVITY, "isAuthenticated", "()Z", args(), "isAuthenticated()",
                         "bool:false"),
            new HostCase(ACTIVITY, "authenticate", "()V", args(), "authenticate()", "void"),
            new HostCase(ACTIVITY, "showLeaderboards", "()V", args(), "showLeaderboards()",
                         "void"),
            new HostCase(ACTIVITY, "showAchievements", "()V", args(), "showAchievements()",
                         "void"),
            new HostCase(ACTIVITY, "showSaves", "()V", args(), "showSaves()", "void"),
            new HostCase(ACTIVITY, "endSession", "()V", args(), "endSession()", "void"),
            new HostCase(ACTIVITY, "showOgury", "()V", args(), "showOgury()", "void"),
            new HostCase(ACTIVITY, "loadScores", "(" + str + ")V", args("main_board"),
                         "loadScores(main_board)", "void"),
            new HostCase(ACTIVITY, "unlockAchievement", "(" + str + ")V", args("first_win"),
                         "unlockAchievement(first_win)", "void"),
            new HostCase(ACTIVITY, "synchronize", "(" + str + ")V", args("slot_1"),
                         "synchronize(slot_1)", "void"),
            new HostCase(ACTIVITY, "loadPlayerImage", "(" + str + ")V", args("player-7"),
                         "loadPlayerImage(player-7)", "void"),
            new HostCase(ACTIVITY, "setAppVersion", "(" + str + ")V", args("3.1.4"),
                         "setAppVersion(3.1.4)", "void"),
            new HostCase(ACTIVITY, "startSession", "(" + str + ")V", args("analytics-key"),
                         "startSession(analytics-key)", "void"),
            new HostCase(ACTIVITY, "logEvent", "(" + str + ")V", args("level_start"),
                         "logEvent(level_start)", "void"),
            new HostCase(ACTIVITY, "logEvent", "(" + str + "Ljava/util/Map;)V",
                         args("level_start", parameters), "logEvent(level_start, {level=3, mode=kids})",
                         "void"),
            new HostCase(ACTIVITY, "submitScore", "(" + str + "J)V",
                         args("main_board", 1_234_567_890_123L),
                         "submitScore(main_board, 1234567890123)", "void"),
            new HostCase(ACTIVITY, "setProgressAchievement", "(" + str + "II)V",
                         args("collector", 3, 10), "setProgressAchievement(collector, 3, 10)",
                         "void"),
            new HostCase(ACTIVITY, "share", "(" + str + str + ")V",
                         args("My score", "/tmp/share.png"), "share(My score, /tmp/share.png)",
                         "void"),
            new HostCase(ACTIVITY, "saveToSnapshot", "(" + str + str + "[B)V",
                         args("slot_1", "Level 4", data),
                         "saveToSnapshot(slot_1, Level 4, [1, -2, 127, -128])", "void"),
            new HostCase(ACTIVITY, "resolveConflict", "(" + str + str + "[B)V",
                         args("slot_1", "Level 5", data),
                         "resolveConflict(slot_1, Level 5, [1, -2, 127, -128])", "void"),
            new HostCase(ACTIVITY, "setLogEnabled", "(Z)V", args(true), "setLogEnabled(true)",
                         "void"),
            new HostCase(ADS, "hasVideo", "()Z", args(), "hasVideo()", "bool:true"),
            new HostCase(ADS, "hasOfferwall", "()Z", args(), "hasOfferwall()", "bool:true"),
            new HostCase(ADS, "watchVideo", "()V", args(), "watchVideo()", "void"),
            new HostCase(ADS, "watchOfferwall", "()V", args(), "watchOfferwall()", "void"),
            new HostCase(ADS, "startSuperSonic", "(" + str + ")V", args("ad-key"),
                         "startSuperSonic(ad-key)", "void"),
            new HostCase(PROMO, "isCrossPromoAvailable", "()Z", args(),
                         "isCrossPromoAvailable()", "bool:false"),
            new HostCase(PROMO, "initCrossPromo", "()V", args(), "initCrossPromo()", "void"),
            new HostCase(PROMO, "cacheCrossPromo", "()V", args(), "cacheCrossPromo()", "void"),
            new HostCase(PROMO, "showCrossPromo", "()V", args(), "showCrossPromo()", "void"),
            new HostCase(NOTIFICATIONS, "showLocalNotification", "(" + str + "I" + str + ")V",
                         args("Energy is full", 3600, "energy"),
                         "showLocalNotification(Energy is full, 3600, energy)", "void"),
            new HostCase(NOTIFICATIONS, "cancelLocalNotification", "(" + str + ")V",
                         args("energy"), "cancelLocalNotification(energy)", "void"),
            new HostCase(NOTIFICATIONS, "cancelAllLocalNotifications", "()V", args(),
                         "cancelAllLocalNotifications()", "void"));
    }

    private static String hostCall(HostCase call) {
        return GameDriver.hostCall(call.classPath(), call.name(), call.signature(),
                                   call.arguments());
    }

    /** Each host method of the table, called once from C++, reaches its class once with its
     *  arguments and answers its result. */
    private static void checkEveryHostMethod(List<Entry> table) {
        List<HostCase> cases = hostCases();
        for (Entry entry : table) {
            boolean covered = entry.nativeMethod() || cases.stream().anyMatch(
                c -> (c.classPath() + "." + c.name() + c.signature()).equals(entry.label()));
            check(covered, entry.label() + ": no host call case");
        }
        Platform.takeCalls();
        for (HostCase call : cases) {
            String label = call.classPath() + "." + call.name() + call.signature();
            checkEqual(call.result(), hostCall(call), label + " result");
            checkEqual(List.of(call.recorded()), Platform.takeCalls(), label + " calls");
        }
    }

    /** A throwing method reports the failure by its name, and the next call works. */
    private static void checkJavaExceptions() {
        for (HostCase call : hostCases()) {
            String label = call.classPath() + "." + call.name() + call.signature();
            Platform.failNext(call.name());
            String failed = hostCall(call);
            check(failed.startsWith("none\n") && failed.contains(label)
                      && failed.contains("IllegalStateException"),
                  label + " threw: expected a failure naming it, got <" + failed + ">");
            checkEqual(call.result(), hostCall(call), label + " after its failure");
        }
        Platform.takeCalls();
    }

    private static void checkArgumentsThatDoNotFit() {
        String wrongType = GameDriver.hostCall(ACTIVITY, "submitScore", "(Ljava/lang/String;J)V",
                                               args("main_board", 5));
        check(wrongType.startsWith("none\n") && wrongType.contains("submitScore"),
              "an int for a long: expected a failure, got <" + wrongType + ">");
        String tooFew = GameDriver.hostCall(ACTIVITY, "logEvent", "(Ljava/lang/String;)V", args());
        check(tooFew.startsWith("none\n"), "no argument: expected a failure, got <" + tooFew + ">");
        checkEqual("none", GameDriver.hostCall(ACTIVITY, "noSuchMethod", "()V", args()),
                   "a method the host lacks");
        checkEqual(List.of(), Platform.takeCalls(), "calls made for arguments that do not fit");
    }

    /** Non-ASCII text crosses both ways byte for byte, also from a thread the VM did not know. */
    private static void checkWorldText() {
        Platform.appVersion = WORLD_TEXT;
        checkEqual("string:" + hex(WORLD_TEXT),
                   GameDriver.hostCall(ACTIVITY, "appVersion", "()Ljava/lang/String;", args()),
                   "a non-ASCII answer");
        Platform.appVersion = "3.1.4";
        GameDriver.hostCall(ACTIVITY, "logEvent", "(Ljava/lang/String;)V", args(WORLD_TEXT));
        checkEqual(List.of("appVersion()", "logEvent(" + WORLD_TEXT + ")"), Platform.takeCalls(),
                   "a non-ASCII argument");
        checkEqual("void\nleft detached",
                   GameDriver.hostCallFromNewThread(ACTIVITY, "logEvent", "(Ljava/lang/String;)V",
                                                    args(WORLD_TEXT)),
                   "a call from a native thread");
        checkEqual(List.of("logEvent(" + WORLD_TEXT + ")"), Platform.takeCalls(),
                   "the call from a native thread");
    }

    private static void checkValueWrappers() throws IOException {
        byte[] bytes = {0, 1, -1, 127, -128, 42};
        for (boolean asSigned : new boolean[] {true, false}) {
            String form = asSigned ? "signed" : "unsigned";
            check(Arrays.equals(bytes, GameDriver.bytesRoundTrip(bytes, asSigned)),
                  "bytes through the " + form + " wrappers");
            checkEqual(0, GameDriver.bytesRoundTrip(null, asSigned).length,
                       "a null array through the " + form + " wrappers");
        }
        String path = GameDriver.imagePath(picture(), "shared.png");
        check(path.endsWith("/shared.png") && Path.of(path).isAbsolute(),
              "the image's path: <" + path + ">");
        BufferedImage saved = Files.exists(Path.of(path)) ? ImageIO.read(Path.of(path).toFile())
                                                          : null;
        check(saved != null && saved.getWidth() == 4 && saved.getHeight() == 4,
              "the image saved at " + path);
        checkEqual("", GameDriver.imagePath(null, "shared.png"), "the path of no image");
        checkEqual("", GameDriver.imagePath(picture(), ""), "the path of an image without name");
    }

    // ---- native callbacks --------------------------------------------------------------------

    /** Every native callback once, with unremarkable arguments. */
    private static void fireEveryCallback() {
        byte[] bytes = {1, 2, 3};
        VindletActivity.authenticateCallback(true);
        VindletActivity.loadImageCallback("nobody", new byte[0]);
        VindletActivity.loadPlayerImageCallback("nobody", false);
        VindletActivity.shareCallback(false);
        VindletActivity.loadScoresCallback(new Object[] {null}, true);
        SavedGamesHelper.showSavesCallback(false);
        SavedGamesHelper.saveCallback("slot_1");
        SavedGamesHelper.syncFinishedCallback(false);
        SavedGamesHelper.loadCallback("slot_1", bytes);
        SavedGamesHelper.mergeCallback("slot_1", "slot_2", bytes, null);
        AdSupersonic.startedCallback();
        AdSupersonic.openedCallback();
        AdSupersonic.rewardedCallback();
        AdSupersonic.failedCallback();
        AdSupersonic.closedCallback();
        AdSupersonic.offerwallAvailableCallback();
        AdSupersonic.offerwallOpenedCallback();
        AdSupersonic.offerwallFailedCallback();
        AdSupersonic.offerwallClosedCallback();
        AdSupersonic.offerwallRewardedCallback(0);
        ChartBoostHelper.clickCallback();
        ChartBoostHelper.closeCallback();
    }

    private static final int CALLBACK_COUNT = 22;

    private static void checkCallbacksBeforeBoot() throws InterruptedException {
        long dropped = GameDriver.droppedCallbacks();
        fireEveryCallback();
        Thread thread = new Thread(Main::fireEveryCallback);
        thread.start();
        thread.join();
        checkEqual(dropped + 2 * CALLBACK_COUNT, GameDriver.droppedCallbacks(),
                   "callbacks dropped before the game is up");
    }

    private static boolean anyCallStartsWith(List<String> calls, String prefix) {
        return calls.stream().anyMatch(call -> call.startsWith(prefix));
    }

    /** A sign-in callback leads to the leaderboard's load, whose answer makes the players. */
    private static void checkSignIn() throws InterruptedException {
        Platform.takeCalls();
        Platform.answersLater = true;
        Platform.scores = new Object[] {new Score("Кирилл Петров", "p1", true, 300),
                                        new Score("김민준", "p2", false, 200),
                                        new Score("さくら😀", "p3", false, 100)};
        Platform.signedIn = true;
        Thread signIn = new Thread(() -> VindletActivity.authenticateCallback(false));
        signIn.start();
        signIn.join();
        GameDriver.step(1);
        check(anyCallStartsWith(Platform.takeCalls(), "loadScores("),
              "a sign-in did not load the leaderboard");
        Platform.joinAnswers();
        GameDriver.step(1);
        checkEqual(hex("Кирилл") + "\n" + hex("김민준") + "\n" + hex("さくら😀") + "\n",
                   GameDriver.playerNames(), "the players from the leaderboard");
        Platform.answersLater = false;
        Platform.joinAnswers();
        GameDriver.step(1);
    }

    private static void checkOfferwallReward() throws InterruptedException {
        int before = GameDriver.gems();
        Thread reward = new Thread(() -> AdSupersonic.offerwallRewardedCallback(25));
        reward.start();
        reward.join();
        GameDriver.step(2);
        checkEqual(before + 25, GameDriver.gems(), "gems after an offerwall reward");
        GameDriver.step(30);
        checkEqual(before + 25, GameDriver.gems(), "gems a while after an offerwall reward");
        Platform.takeCalls();
    }

    private static byte[] picture() throws IOException {
        BufferedImage image = new BufferedImage(4, 4, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(1, 1, 0xff336699);
        ByteArrayOutputStream png = new ByteArrayOutputStream();
        ImageIO.write(image, "png", png);
        return png.toByteArray();
    }

    private static void checkOtherCallbacks() throws IOException {
        int completed = GameDriver.eventCount("ShareControllerCompleted");
        VindletActivity.shareCallback(true);
        VindletActivity.loadImageCallback("p2", picture());
        ChartBoostHelper.clickCallback();
        GameDriver.step(1);
        checkEqual(completed + 1, GameDriver.eventCount("ShareControllerCompleted"),
                   "share completions");
        check(GameDriver.hasPlayerPicture("p2"), "the player's picture was not kept");
        check(Platform.takeCalls().contains("logEvent(ad_chartboost_impression)"),
              "a cross-promotion click was not logged");
    }

    /**
     * 8 threads × 10,000 rewards, with a share and a cross-promotion click after every tenth:
     * each arrives once, on the main thread, rewards in their thread's order.
     */
    private static void checkCallbacksFromManyThreads() throws InterruptedException {
        GameDriver.recordRewards(true);
        Platform.takeCalls();
        int sharesBefore = GameDriver.eventCount("ShareControllerCompleted");
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < THREADS; ++t) {
            final int first = t * CALLBACKS_PER_THREAD + 1;
            threads.add(new Thread(() -> {
                for (int i = 0; i < CALLBACKS_PER_THREAD; ++i) {
                    AdSupersonic.offerwallRewardedCallback(first + i);
                    if (i % 10 == 0) {
                        VindletActivity.shareCallback(true);
                        ChartBoostHelper.clickCallback();
                    }
                }
            }));
        }
        threads.forEach(Thread::start);
        while (threads.stream().anyMatch(Thread::isAlive)) {
            GameDriver.step(1);
        }
        for (Thread thread : threads) {
            thread.join();
        }
        GameDriver.step(1);
        int[] rewards = GameDriver.recordedRewards();
        GameDriver.recordRewards(false);
        int everyTenth = THREADS * CALLBACKS_PER_THREAD / 10;
        checkEqual(THREADS * CALLBACKS_PER_THREAD, rewards.length, "rewards that arrived");
        checkEqual(sharesBefore + everyTenth, GameDriver.eventCount("ShareControllerCompleted"),
                   "shares that arrived");
        checkEqual((long) everyTenth,
                   Platform.takeCalls().stream()
                       .filter(call -> call.equals("logEvent(ad_chartboost_impression)"))
                       .count(),
                   "cross-promotion clicks that arrived");
        int[] next = new int[THREADS];
        boolean inOrder = true;
        for (int gems : rewards) {
            int thread = (gems - 1) / CALLBACKS_PER_THREAD;
            inOrder = inOrder && thread >= 0 && thread < THREADS
                && gems - 1 - thread * CALLBACKS_PER_THREAD == next[thread]++;
        }
        check(inOrder, "rewards arrived out of their thread's order, or twice");
        check(GameDriver.rewardsOnMainThread(), "a reward arrived off the main thread");
    }

    /** Callbacks keep coming while the game goes and after it has gone. */
    private static void checkCallbacksDuringShutdown() throws InterruptedException {
        AtomicBoolean stop = new AtomicBoolean(false);
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < THREADS; ++t) {
            threads.add(new Thread(() -> {
                for (int round = 0; round < 2_000 && !stop.get(); ++round) {
                    fireEveryCallback();
                }
            }));
        }
        threads.forEach(Thread::start);
        GameDriver.step(3);
        long droppedBefore = GameDriver.droppedCallbacks();
        GameDriver.shutdown();
        fireEveryCallback();
        stop.set(true);
        for (Thread thread : threads) {
            thread.join();
        }
        fireEveryCallback();
        check(GameDriver.droppedCallbacks() >= droppedBefore + 2 * CALLBACK_COUNT,
              "callbacks after the teardown were not dropped");
        checkEqual(-1, GameDriver.gems(), "the game after its teardown");
    }
}
