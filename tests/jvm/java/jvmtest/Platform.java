package jvmtest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentHashMap;

/** What the host classes share: the record of the calls the game makes and the platform's state. */
public final class Platform {
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private static final Set<String> failing = ConcurrentHashMap.newKeySet();
    private static final List<Thread> answering = Collections.synchronizedList(new ArrayList<>());

    /** Whether the player is signed in to the game services. */
    public static volatile boolean signedIn = false;
    /** Whether the platform answers requests later on threads of its own, as a device does. */
    public static volatile boolean answersLater = false;
    public static volatile String appVersion = "3.1.4";
    public static volatile Object[] scores = new Object[0];

    private Platform() {}

    /** Records a call; throws when the test asked this method to fail once. */
    public static void record(String method, Object... arguments) {
        calls.add(describe(method, arguments));
        if (failing.remove(method)) {
            throw new IllegalStateException(method + " broke on the platform");
        }
    }

    public static void failNext(String method) {
        failing.add(method);
    }

    /** "name(a, b)": strings as they are, byte arrays and maps (sorted) as Java prints them. */
    public static String describe(String method, Object... arguments) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            Object argument = arguments[i];
            if (i > 0) {
                text.append(", ");
            }
            if (argument instanceof byte[] bytes) {
                text.append(Arrays.toString(bytes));
            } else if (argument instanceof Map<?, ?> map) {
                text.append(new TreeMap<>(map));
            } else {
                text.append(argument);
            }
        }
        return text.append(')').toString();
    }

    /** Runs the platform's answer on a thread of its own, when the platform answers at all. */
    public static void later(Runnable answer) {
        if (!answersLater) {
            return;
        }
        Thread thread = new Thread(answer, "platform answer");
        answering.add(thread);
        thread.start();
    }

    public static void joinAnswers() throws InterruptedException {
        while (true) {
            Thread thread;
            synchronized (answering) {
                if (answering.isEmpty()) {
                    return;
                }
                thread = answering.remove(0);
            }
            thread.join();
        }
    }

    /** The calls recorded since the last take, in order. */
    public static List<String> takeCalls() {
        synchronized (calls) {
            List<String> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }
}
