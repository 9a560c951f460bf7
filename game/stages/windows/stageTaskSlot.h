#pragma once
// One task row of the three-star pre-stage window and of the AI stage window: the task's text and,
// for a three-star task, the star it earns.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/StageType.h"

class stageTaskSlot : public engine::Behaviour {
  public:
    static inline const std::string kClearTable = "清空台面";
    static inline const std::string kLivesLeft = "剩余生命不少于{0}";
    static inline const std::string kAllCombo = "一杆清台";
    static inline const std::string kCueBallStays = "白球不落袋";
    static inline const std::string kWinTheGame = "赢得此局";
    static inline const std::string kPots = "完成{0}次进球";
    static inline const std::string kCombos = "完成{0}次连杆";

    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::ui::Image> img_star;
    engine::Ref<engine::ui::Text> text_msg;

    void Init(StageType type, const std::string& taskMsg, bool isShowStar);
    // A three-star task: "1" clear the table, "3" clear it in one combo, "x,N" at least N lives left.
    void UpdateUI(const std::string& taskMsg, bool isShowStar);
    // An AI task: "3" the cue ball stays up, "4" win, "1,N" N pots, "2,N" N combos.
    void AIStageUpdateUI(const std::string& taskMsg);
    void CreateText(const std::string& msg);
};
