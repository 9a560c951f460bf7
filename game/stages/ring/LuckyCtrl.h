#pragma once
// The map launcher of the lucky-ring stages and the rules of their sequence: the next stage (row "1"
// of "UserData.json"), the free start once every 8 hours (else after an ad), the prizes each stage
// draws once and keeps in "LuckyBonus.json", and the advance after a win in the centre.
#include <any>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "match/config/GameResult.h"
#include "ui/PopupWindow.h"

// The start record of a lucky-ring stage, the argument of its start popup and of its match.
struct LuckyParamters {
    int stageID = 0;
    std::array<int, 3> bonusID{};
    std::array<int, 3> bonusCount{};
    bool isFree = false;
    engine::DateTime lastFreeTime;
};

class LuckyCtrl : public engine::Behaviour {
  public:
    static constexpr const char* kPopup = "Maps/RingModeWindow";
    static constexpr const char* kPrizeTable = "Json/Map/LuckyBonus";
    static constexpr const char* kUserDataFile = "UserData.json";
    static constexpr const char* kSequenceRow = "1";
    static constexpr double kFreeHours = 8.0;

    engine::Ref<engine::ui::Button> _btnLucky;
    engine::Ref<engine::ui::Image> _redPoint;
    engine::Ref<PopupWindow> _popupWindow;
    // The positions picked by the last draw, one per zone.
    static inline int tempIndex1 = 0;
    static inline int tempIndex2 = 0;
    static inline int tempIndex3 = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static int GetNextStageID();
    static bool IsFree();
    static engine::DateTime GetLastFreeTime();
    static std::array<int, 3> GetBonusID(const std::string& stageID);
    static std::array<int, 3> GetBonusCount(const std::string& stageID);
    static std::array<int, 3> CreateRandomBonus();
    static std::array<int, 3> CreateBounusAmount();
    // The start record of the next stage of the sequence.
    static LuckyParamters CreateParamters();
    // The start record of that stage (one entered from outside the sequence).
    static LuckyParamters CreateParamters(int stageID);
    // Stamps the free start, when it is one.
    static void SaveDate();

    void OnLuckyStart();
    void WatchAD();
    void OnResult(const std::shared_ptr<GameResult>& result);
    void UpdateRedPoint();
    void SetActive();
    void OnBossReturnMap(const std::any&);

  private:
    void OpenPopup();
    void ClosePopup();
    static std::array<int, 3> Prizes(const std::string& stageID, bool items);
};
