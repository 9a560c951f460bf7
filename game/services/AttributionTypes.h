#pragma once
// The attribution event vocabulary: event ids, parameter keys, and the records of an event.
#include <string>
#include <string_view>
#include <vector>

enum class AttributionEvent {
    LoginGame = 0,
    LoadStage = 1,
    ResetStage = 2,
    MainBallIntoBag = 3,
    GetCup = 4,
    Win = 5,
    RelayBall = 6,
    BarbBall = 7,
    TurnOverBall = 8,
    HollowBall = 9,
    PlayAds = 10,
    GetBagReward = 11,
    ActiveUseRegretBall = 12,
    UseFreeBall = 13,
    Power = 14,
    SelectPoint = 15,
    NoBallIntoBag = 16,
    SetCue = 17,
    SetTable = 18,
    BuyTable = 19,
    SetField = 20,
    AddField = 21,
    LoadSpecialStage = 22,
    LoadConstellation = 23,
    QuitConstellation = 24,
    PassConstellation = 25,
    QuitSpecialStage = 26,
    PassSpecialStage = 27,
    FailSpeial = 28,
    Loading = 29,
    Gambling = 30,
};

enum class AttributionKey {
    CheckpointID = 0,
    CheckpointType = 1,
    AdsType = 2,
    BagRewardID = 3,
    PowerValue = 4,
    Point = 5,
    CueID = 6,
    TableID = 7,
    FieldID = 8,
    RingIndex = 9,
    TargetBallIntoBag = 10,
    StakeType = 11,
    ItemID = 12,
    Count = 13,
};

// The key's name as it appears in an event's JSON; "" for a number outside the list.
std::string_view AttributionKeyName(AttributionKey key);

struct AttributionParameter {
    AttributionParameter(AttributionKey key, std::string value) : Key(key), Value(std::move(value)) {}
    AttributionKey Key;
    std::string Value;
};

// The event being built.
struct AttributionEventObject {
    std::vector<AttributionParameter> Parameters;
};
