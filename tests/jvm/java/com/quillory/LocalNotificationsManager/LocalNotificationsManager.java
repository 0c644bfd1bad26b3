package com.quillory.LocalNotificationsManager;

import jvmtest.Platform;

/** Notifications scheduled on the device. */
public final class LocalNotificationsManager {
    private LocalNotificationsManager() {}

    public static void showLocalNotification(String text, int seconds, String name) {
        Platform.record("showLocalNotification", text, seconds, name);
    }

    public static void cancelLocalNotification(String name) {
        Platform.record("cancelLocalNotification", name);
    }

    public static void cancelAllLocalNotifications() {
        Platform.record("cancelAllLocalNotifications");
    }
}
