#pragma once
// One granted item of a treasure chest's result list.

class GameItemInfo {
  public:
    GameItemInfo() = default;
    GameItemInfo(int type, int id, int num) : type(type), id(id), num(num) {}

    int type = 0;
    int id = 0;
    int num = 0;
};
