#pragma once
// The numbers of a cue's information row (stored as text): its power (0 to 100) and its guide-line
// length (0 to 10). A missing row or an unreadable number reads 0.
class CueStats {
  public:
    // The player's equipped cue (through the wallet), or 0 without a player record.
    static int EquippedCueID();
    static float Power(int cueID);
    static float Line(int cueID);
    static float EquippedPower() { return Power(EquippedCueID()); }
    static float EquippedLine() { return Line(EquippedCueID()); }
};
