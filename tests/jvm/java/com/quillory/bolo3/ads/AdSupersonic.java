package com.quillory.bolo3.ads;

import jvmtest.Platform;

/** The rewarded videos and the offerwall. */
public final class AdSupersonic {
    private AdSupersonic() {}

    public static boolean hasVideo() {
        Platform.record("hasVideo");
        return true;
    }

    public static boolean hasOfferwall() {
        Platform.record("hasOfferwall");
        return true;
    }

    public static void watchVideo() {
        Platform.record("watchVideo");
        Platform.later(() -> {
            openedCallback();
            rewardedCallback();
            closedCallback();
        });
    }

    public static void watchOfferwall() {
        Platform.record("watchOfferwall");
        Platform.later(() -> {
            offerwallOpenedCallback();
            offerwallClosedCallback();
        });
    }

    public static void startSuperSonic(String applicationKey) {
        Platform.record("startSuperSonic", applicationKey);
        Platform.later(AdSupersonic::offerwallAvailableCallback);
    }

    public static native void startedCallback();

    public static native void openedCallback();

    public static native void rewardedCallback();

    public static native void failedCallback();

    public static native void closedCallback();

    public static native void offerwallAvailableCallback();

    public static native void offerwallOpenedCallback();

    public static native void offerwallFailedCallback();

    public static native void offerwallClosedCallback();

    public static native void offerwallRewardedCallback(int gems);
}
