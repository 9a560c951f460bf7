#pragma once
// The rule of the login-reward ladder, shared by the seven-day and the weekly window: day n can be
// taken once days 1 to n-1 are taken and the last one was taken on an earlier calendar day.
class LoginRewards {
  public:
    // The item the seven-day window adds to day 7.
    static constexpr int kSevenDayExtraItem = 10108;
    static constexpr int kSevenDayExtraDay = 7;

    static bool IsTaken(int day);
    static bool IsAvailable(int day);
    // The slot's tap: the click sound, then the day's reward (and the extra item when asked) with a
    // toast, ReceiveWeekLoginReward and the analytics event "Sign"; or a toast of why not. True when
    // the day was taken.
    static bool Claim(int day, bool withSevenDayExtra);
};
