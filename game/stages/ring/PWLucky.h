#pragma once
// The start popup of a lucky-ring stage ("Maps/RingModeWindow"), given its LuckyParamters: the three
// prizes, the free start (button 0) or the watch-an-ad start (button 2) with the time left until the
// next free start. Button 1 closes it.
#include <any>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/ring/LuckyCtrl.h"
#include "ui/PopupWindow.h"

class PWLucky : public PopupWindow {
  public:
    engine::Ref<engine::ui::Image> _imgIcon1;
    engine::Ref<engine::ui::Image> _imgIcon2;
    engine::Ref<engine::ui::Image> _imgIcon3;
    engine::Ref<engine::ui::Text> _txtAmount1;
    engine::Ref<engine::ui::Text> _txtAmount2;
    engine::Ref<engine::ui::Text> _txtAmount3;
    engine::Ref<engine::GameObject> _adBtn;
    engine::Ref<engine::ui::Text> _txtTime;
    engine::Ref<engine::ui::Text> desc_text;
    engine::Ref<engine::ui::Text> free_text;
    engine::Ref<engine::ui::Text> into_text;
    engine::Ref<engine::ui::Text> getball_text;
    LuckyParamters paramters;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;
    void InitIcon(const std::array<int, 3>& items);
    void InitAmount(const std::array<int, 3>& amounts);
    void Update() override;

    // "hh:mm:ss" until the next free start after lastFreeTime.
    static std::string TimeLeft(const engine::DateTime& lastFreeTime);
};
