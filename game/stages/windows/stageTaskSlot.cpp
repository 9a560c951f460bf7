/*
 * Turns a comma-separated task string into the text of one task row. Init picks the parser by
 * stage type and does nothing for other types; the parser splits the string, chooses a phrase by
 * the number of parts and their codes, and passes it to CreateText.
 */
#include "stages/windows/stageTaskSlot.h"

#include "core/TextParse.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

void stageTaskSlot::Init(StageType type, const std::string& taskMsg, bool isShowStar) {
    if (type == StageType::AI)
        AIStageUpdateUI(taskMsg);
    else if (type == StageType::NormalThreeStar)
        UpdateUI(taskMsg, isShowStar);
}

void stageTaskSlot::UpdateUI(const std::string& taskMsg, bool isShowStar) {
    if (star) star->SetActive(isShowStar);
    const auto parts = SplitText(taskMsg, ',');
    if (parts.size() == 1 && parts[0] == "1") {
        CreateText(kClearTable);
    } else if (parts.size() == 1 && parts[0] == "3") {
        CreateText(kAllCombo);
    } else if (parts.size() == 2) {
        // Only the second part is used here: "2,3" puts 3 into the {0} of kLivesLeft, whatever the
        // first part is.
        CreateText(engine::text::Format(kLivesLeft, parts[1]));
    } else {
        engine::Log::Error("普通三星关卡条件有误！！！");
    }
}

void stageTaskSlot::AIStageUpdateUI(const std::string& taskMsg) {
    // Hides the star's parent rather than the star, so everything else under that parent
    // disappears with it.
    if (star && star->transform()->parent()) star->transform()->parent()->gameObject()->SetActive(false);
    const auto parts = SplitText(taskMsg, ',');
    if (parts.size() == 1) {
        if (parts[0] == "3")
            CreateText(kCueBallStays);
        else if (parts[0] == "4")
            CreateText(kWinTheGame);
        return;
    }
    if (parts.size() == 2 && parts[0] == "1") {
        // The count replaces {0} as text without being parsed: "1,5" asks for 5 pots.
        CreateText(engine::text::Format(kPots, parts[1]));
    } else if (parts.size() == 2 && parts[0] == "2") {
        CreateText(engine::text::Format(kCombos, parts[1]));
    } else {
        engine::Log::Error("AI关卡条件有误");
    }
}

void stageTaskSlot::CreateText(const std::string& msg) {
    if (text_msg) text_msg->SetText(msg);
}
