package jvmtest;

/** The test library's entry points: the game booted headless with the JNI host. */
final class GameDriver {
    private GameDriver() {}

    static native boolean boot(String resourceDir);

    static native void step(int frames);

    static native void shutdown();

    /** The host call's result ("none", "void", "bool:…", "int:…", "string:HEX"), then warnings. */
    static native String hostCall(String classPath, String name, String signature,
                                  Object[] arguments);

    static native String hostCallFromNewThread(String classPath, String name, String signature,
                                               Object[] arguments);

    static native String nativeTableMismatches();

    static native int gems();

    static native String playerNames();

    static native boolean hasPlayerPicture(String player);

    static native int eventCount(String event);

    static native void recordRewards(boolean record);

    static native int[] recordedRewards();

    static native boolean rewardsOnMainThread();

    static native long droppedCallbacks();

    /** The path a JImage passes for the PNG (null for no image) saved under the name. */
    static native String imagePath(byte[] png, String name);

    static native byte[] bytesRoundTrip(byte[] bytes, boolean asSigned);
}
