package com.quillory.bolo3.ads;

import jvmtest.Platform;

/** The cross-promotion. */
public final class ChartBoostHelper {
    private ChartBoostHelper() {}

    public static boolean isCrossPromoAvailable() {
        Platform.record("isCrossPromoAvailable");
        return false;
    }

    public static void initCrossPromo() {
        Platform.record("initCrossPromo");
    }

    public static void cacheCrossPromo() {
        Platform.record("cacheCrossPromo");
    }

    public static void showCrossPromo() {
        Platform.record("showCrossPromo");
        Platform.later(ChartBoostHelper::closeCallback);
    }

    public static native void clickCallback();

    public static native void closeCallback();
}
