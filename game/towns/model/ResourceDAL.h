#pragma once
// The towns' way to the wallet. Town gold is earned by waiting, not by play, so it is granted like
// bought gold (the reward-stage rule never holds it back); a negative amount charges.
#include <cstdint>

class ResourceDAL {
  public:
    int64_t GetGold();
    int64_t GetDiamond();
    void AddGold(int n);
    void AddDiamond(int n);
};
