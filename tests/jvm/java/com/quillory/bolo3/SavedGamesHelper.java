package com.quillory.bolo3;

/** The saved-games helper's answers. */
public final class SavedGamesHelper {
    private SavedGamesHelper() {}

    public static native void showSavesCallback(boolean selected);

    public static native void saveCallback(String slot);

    public static native void syncFinishedCallback(boolean succeeded);

    public static native void loadCallback(String slot, byte[] data);

    public static native void mergeCallback(String firstSlot, String secondSlot, byte[] firstData,
                                            byte[] secondData);
}
