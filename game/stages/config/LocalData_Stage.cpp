/*
 * Builds the stage lookup tables once in Init and answers questions about levels, rewards and hero
 * conditions. The static methods do not use those tables: the chapter bounds are fixed in code,
 * while level bonuses and hero condition sets are read from resources on each call. A hero
 * condition text takes three steps: its type and subtype pick a localization key, the key is
 * translated, and the value or pockets are formatted in. That path works only while a hero stage
 * is in play.
 */
#include "stages/config/LocalData_Stage.h"

#include <charconv>
#include <string_view>

#include "core/LocalizationManager.h"
#include "core/ResourceRows.h"
#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "stages/config/StageInPlay.h"
#include "stages/config/StageLoader.h"

namespace {

// The pocket part of a hero condition text: one "#BAG" marker per listed pocket, or "any pocket".
std::string PocketText(const HeroStageSingleCond& cond) {
    // One to five listed pockets give a marker each, so two pockets read "#BAG、#BAG". No list, or
    // more than five entries, counts as no restriction. The marker carries no pocket number, so
    // the text alone does not tell which pockets are meant.
    const auto& bags = cond.BagTypeList;
    if (bags.empty() || bags.size() > 5) {
        auto text = LocalizationManager::Instance().GetText("at will bag");
        return text ? *text : "at will bag";
    }
    std::string text;
    for (BagType bag : bags) {
        if (!text.empty()) text += "、";
        int value = static_cast<int>(bag);
        if (value >= 0 && value <= 5) text += "#BAG";
    }
    return text;
}

// The localization key of a condition and whether its text takes the pot arguments; nullopt when the
// condition has no text.
struct CondText {
    std::string key;
    // None shows the text as it is and Value fills in the condition's Value. Pot fills in the
    // pocket text, with Value before it unless the subtype is OneBall.
    enum class Args { None, Pot, Value } args = Args::None;
};

// Picks a key without translating it. Most types have four wordings, one per subtype: IntoBag with
// AnyPure gives "by solid Score" with Pot arguments. Win and ManyBall have a single wording and do
// not look at the subtype.
std::optional<CondText> ChooseText(const HeroStageSingleCond& cond) {
    using Type = HeroStageCondType;
    using Sub = HeroStageCondSubType;
    using Args = CondText::Args;
    auto bySubType = [&](const char* one, const char* pure, const char* flower, const char* all,
                         Args args) -> std::optional<CondText> {
        switch (cond.SubType) {
            case Sub::OneBall:
                return CondText{one, args};
            case Sub::AnyPure:
                return CondText{pure, args};
            case Sub::AnyFlower:
                return CondText{flower, args};
            case Sub::AllBall:
                return CondText{all, args};
            default:
                return std::nullopt;
        }
    };
    // Ball number 0 is the cue ball. This changes the wording only for the OneBall subtype, since
    // it affects just the first key passed to bySubType.
    bool cueBall = cond.BallNumber == 0;
    switch (cond.CondType) {
        case Type::Win:
            return CondText{"Win this round", Args::None};
        case Type::FirstIntoBag:
            return bySubType("Round 1 into the bag", "Round 1 into the bag solid",
                             "Round 1 into the bag suit", "Round 1 into the bag target", Args::Pot);
        case Type::HollowBall:
            return bySubType("Hollow into bag", "Hollow into bag solid", "Hollow into bag suit",
                             "Hollow into bag target", Args::Pot);
        case Type::NotMoveBall:
            return bySubType(cueBall ? "Do not move the White ball" : "Do not move", "Do not move solid ball",
                             "Do not move suit ball", "Do not move any target score", Args::None);
        case Type::NoCollisionEdge:
            return bySubType(cueBall ? "White ball Don't touch coffer" : "#BALL Don't touch coffer",
                             "solid ball Don't touch coffer", "suit ball Don't touch coffer",
                             "All ball Don't touch coffer", Args::None);
        case Type::IntoBag:
            return bySubType("by BALL Score", "by solid Score", "by suit Score", "by target Score",
                             Args::Pot);
        case Type::BarbBall:
            return bySubType("by BALL Barb score", "by solid Barb score", "by suit Barb score",
                             "by target Barb score", Args::Pot);
        case Type::TurnOverBall:
            return bySubType("by BALL Turn over score", "by solid Turn over score", "by suit Turn over score",
                             "by target Turn over score", Args::Pot);
        case Type::RelayBall:
            return bySubType("by BALL Relay score", "by solid Relay score", "by suit Relay score",
                             "by target Relay score", Args::Pot);
        case Type::ManyBall:
            return CondText{"complete One shot Too many score", Args::Value};
        case Type::NoCollisionObstacle:
            return bySubType(cueBall ? "White ball Do not touch obstacles" : "#BALL Do not touch obstacles",
                             "solid ball Do not touch obstacles", "suit ball Do not touch obstacles",
                             "all ball Do not touch obstacles", Args::None);
        default:
            return std::nullopt;
    }
}

}  // namespace

void LocalData_Stage::Init() {
    // The load mode decides whether saved stages overwrite shipped ones with the same id, not
    // which ids end up in the merged list, so the count does not depend on it.
    normalMaxStage = StageLoader(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT).GetStagesTotalCount();

    for (const ComboReward& row : ReadList<ComboReward>("ComboReward")) {
        // The first row of a stage wins; a later row with the same StageID is ignored before its
        // reward text is parsed.
        if (comboRewardDict.contains(row.StageID)) continue;
        auto added = std::make_shared<ComboReward>(row);
        // The JSON record covers only StageID and Reward, so RewardDict is empty until Init parses
        // the text. Without this call GetReward would find nothing.
        added->Init();
        comboRewardDict.try_emplace(row.StageID, std::move(added));
    }

    AddById(aimBallConfigDict, ReadList<AimBallConfig>("AimBallConfig"), &AimBallConfig::StageID);

    for (const SpecialStageOpenConfig& row : ReadList<SpecialStageOpenConfig>("SpecialStageOpenConfig")) {
        if (specialStageOpenConfigDict.contains(row.StageID)) continue;
        // Both tables hold the same object, so a change made through one is seen through the
        // other.
        auto added = std::make_shared<SpecialStageOpenConfig>(row);
        specialStageOpenConfigDict.try_emplace(row.StageID, added);
        // Several normal stages may offer one special stage, and the first row then stays. With
        // rows 10 to 3 and 20 to 3, special stage 3 leads to the row of stage 10, while both rows
        // remain reachable by their own StageID.
        specialStageConfigDict.try_emplace(row.OpenSpecialStageID, added);
    }
}

// These bounds are repeated in GetMapIndex and must change together with it. Chapter 0 ends at 72,
// so level 72 maps to chapter 0 and level 73 to chapter 1.
int LocalData_Stage::GetLvEndStage(int lv) {
    switch (lv) {
        case 0:
            return 72;
        case 1:
            return 200;
        case 2:
            return 330;
        case 3:
            return 460;
        default:
            return 9999;
    }
}

// The upper bounds are inclusive and tested in ascending order, so each test relies on the earlier
// ones having failed. Levels of zero or below fall into chapter 0, and everything above 460 into
// chapter 4.
int LocalData_Stage::GetMapIndex(int stageId) {
    if (stageId <= 72) return 0;
    if (stageId <= 200) return 1;
    if (stageId <= 330) return 2;
    if (stageId <= 460) return 3;
    return 4;
}

// Both arguments are ignored; each stage of each type starts from the same value.
int LocalData_Stage::GetStageHP(StageType, int) {
    return 5;
}

std::optional<HeroStageCondConfig> LocalData_Stage::GetHeroStageCondConfig(int heroStageID) {
    return ReadResourceJson<HeroStageCondConfig>("Json/StageConfig/HeroStageCondConfig/HeroStageCond_" +
                                                 std::to_string(heroStageID));
}

// Callers must tell two results apart: nullopt means no hero stage is being played, while the text
// "None" means the condition itself has no wording.
std::optional<std::string> LocalData_Stage::GetHeroCondInfo(const HeroStageSingleCond& singleCond) {
    const Stage* inPlay = StageInPlay::Current().stage;
    if (!inPlay || inPlay->Type != StageType::Hero) return std::nullopt;

    std::string pockets = PocketText(singleCond);
    auto chosen = ChooseText(singleCond);
    if (!chosen) return "None";

    auto localized = LocalizationManager::Instance().GetText(chosen->key);
    // A missing translation is not fatal: the key takes the place of the text and still goes
    // through the formatting below.
    if (!localized) {
        engine::Log::Warningf("Hero condition text \"{}\" is not in the localization table", chosen->key);
        localized = chosen->key;
    }
    using Args = CondText::Args;
    switch (chosen->args) {
        case Args::None:
            return *localized;
        case Args::Value:
            return engine::text::Format(*localized, singleCond.Value);
        case Args::Pot:
            // The argument order depends on the subtype. A OneBall text gets the pockets as its
            // first argument; other subtypes get Value first, so AnyPure with Value 3 is formatted
            // with 3 and then the pockets.
            if (singleCond.SubType == HeroStageCondSubType::OneBall)
                return engine::text::Format(*localized, pockets);
            return engine::text::Format(*localized, singleCond.Value, pockets);
    }
    return *localized;
}

std::vector<WholeDefine::KeyValue> LocalData_Stage::GetNormalStageReward(int stageID) {
    return ReadLevelBonus(stageID, "itemID", "itemAmount");
}

std::vector<WholeDefine::KeyValue> LocalData_Stage::GetNormalStageAllComboReward(int stageID) {
    return ReadLevelBonus(stageID, "pellarItemId", "pellarAmount");
}

// The id and amount columns are parallel comma lists paired by position. Ids "5,6,7" with amounts
// "10,20" give (5,10) and (6,20), and the 7 is dropped with a warning.
std::vector<WholeDefine::KeyValue> LocalData_Stage::ReadLevelBonus(int stageID, const std::string& idColumn,
                                                                   const std::string& amountColumn) {
    std::vector<WholeDefine::KeyValue> rewards;
    auto table =
        ResourceFileReaderFactory::CreateJsonTableReader("Json/Map/LevelBonus", "root", "bonus", "id");
    std::string key = std::to_string(stageID);
    std::optional<std::string> ids, amounts;
    // An exception from either lookup ends in an empty reward list, so callers see a level without
    // rewards rather than an error.
    try {
        ids = table->GetValue<std::optional<std::string>>(key, idColumn);
        amounts = table->GetValue<std::optional<std::string>>(key, amountColumn);
    } catch (const std::exception& e) {
        engine::Log::Errorf("Level bonus of level {}: {}", stageID, e.what());
        return rewards;
    }
    if (!ids || !amounts) {
        engine::Log::Warningf("Level bonus of level {} has no {} / {} columns", stageID, idColumn,
                              amountColumn);
        return rewards;
    }
    // An empty column means no entries. It is kept away from SplitText so that it cannot turn into
    // an entry that fails to parse.
    auto idList = (ids->empty() ? std::vector<std::string_view>{} : SplitText(*ids, ','));
    auto amountList = (amounts->empty() ? std::vector<std::string_view>{} : SplitText(*amounts, ','));
    if (idList.size() != amountList.size())
        engine::Log::Warningf("Level bonus of level {}: {} ids but {} amounts; extra entries are ignored",
                              stageID, idList.size(), amountList.size());
    for (size_t i = 0; i < idList.size() && i < amountList.size(); ++i) {
        auto id = ParseInt32(idList[i]);
        auto amount = ParseInt32(amountList[i]);
        // A bad number drops only its own pair. Both lists are read at the same index, so the
        // later pairs stay aligned. The logged position counts from 1.
        if (!id || !amount) {
            engine::Log::Warningf("Level bonus of level {}: entry {} is not numeric; skipped", stageID,
                                  i + 1);
            continue;
        }
        rewards.emplace_back(*id, *amount);
    }
    return rewards;
}
