package com.quillory.bolo3;

import java.util.Map;
import jvmtest.Platform;

/** The activity's side of the game: versions, network, game services, analytics, sharing. */
public final class VindletActivity {
    private VindletActivity() {}

    public static String appVersion() {
        Platform.record("appVersion");
        return Platform.appVersion;
    }

    public static String buildVersion() {
        Platform.record("buildVersion");
        return "314";
    }

    public static int getInternetConnection() {
        Platform.record("getInternetConnection");
        return 1;
    }

    public static boolean isAuthenticated() {
        Platform.record("isAuthenticated");
        return Platform.signedIn;
    }

    public static void authenticate() {
        Platform.record("authenticate");
        Platform.later(() -> {
            Platform.signedIn = true;
            authenticateCallback(false);
        });
    }

    public static void showLeaderboards() {
        Platform.record("showLeaderboards");
    }

    public static void showAchievements() {
        Platform.record("showAchievements");
    }

    public static void showSaves() {
        Platform.record("showSaves");
    }

    public static void endSession() {
        Platform.record("endSession");
    }

    public static void showOgury() {
        Platform.record("showOgury");
    }

    public static void loadScores(String leaderboard) {
        Platform.record("loadScores", leaderboard);
        Platform.later(() -> loadScoresCallback(Platform.scores, false));
    }

    public static void unlockAchievement(String achievement) {
        Platform.record("unlockAchievement", achievement);
    }

    public static void synchronize(String slot) {
        Platform.record("synchronize", slot);
    }

    public static void loadPlayerImage(String player) {
        Platform.record("loadPlayerImage", player);
    }

    public static void setAppVersion(String version) {
        Platform.record("setAppVersion", version);
    }

    public static void startSession(String key) {
        Platform.record("startSession", key);
    }

    public static void logEvent(String event) {
        Platform.record("logEvent", event);
    }

    public static void logEvent(String event, Map<String, String> parameters) {
        Platform.record("logEvent", event, parameters);
    }

    public static void submitScore(String leaderboard, long score) {
        Platform.record("submitScore", leaderboard, score);
    }

    public static void setProgressAchievement(String achievement, int progress, int target) {
        Platform.record("setProgressAchievement", achievement, progress, target);
    }

    public static void share(String text, String picturePath) {
        Platform.record("share", text, picturePath);
        Platform.later(() -> shareCallback(true));
    }

    public static void saveToSnapshot(String slot, String description, byte[] data) {
        Platform.record("saveToSnapshot", slot, description, data);
    }

    public static void resolveConflict(String slot, String description, byte[] data) {
        Platform.record("resolveConflict", slot, description, data);
    }

    public static void setLogEnabled(boolean enabled) {
        Platform.record("setLogEnabled", enabled);
    }

    public static native void authenticateCallback(boolean failed);

    public static native void loadImageCallback(String player, byte[] image);

    public static native void loadPlayerImageCallback(String player, boolean loaded);

    public static native void shareCallback(boolean completed);

    public static native void loadScoresCallback(Object[] scores, boolean failed);
}
