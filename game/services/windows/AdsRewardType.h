#pragma once
// The kinds of reward the watch-an-ad popup offers.
enum class AdsRewardType {
    Gold = 0,
    Diamonds = 1,
    Phy = 2,  // energy
    Time = 3,
    PlayerAgain = 4,
    Line = 5,  // telescopes
    RegretBall = 6,
    ChallengeTicket = 7,
};

inline constexpr int kAdsRewardTypeCount = 8;
