package jvmtest;

/** A leaderboard entry as the game services hand it over. */
public final class Score {
    public String name;
    public String playerID;
    public String alias;
    public boolean isMe;
    public String formattedValue;
    public long value;

    public Score(String name, String playerID, boolean isMe, long value) {
        this.name = name;
        this.playerID = playerID;
        this.alias = name;
        this.isMe = isMe;
        this.formattedValue = Long.toString(value);
        this.value = value;
    }
}
