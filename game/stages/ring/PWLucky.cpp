/*
 * Presents the prizes and the start choice of a lucky-ring stage from the LuckyParamters it was
 * opened with. Init copies the record, shows either the free start or the ad start and fills the
 * icons and amounts. Update then rewrites the countdown from the copied lastFreeTime, so it needs
 * no further file reads.
 */
#include "stages/ring/PWLucky.h"

#include <optional>
#include <string>

#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "economy/counters/ItemIcon.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/controls/Button.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

void PWLucky::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    if (const auto* given = std::any_cast<LuckyParamters>(&_args)) {
        paramters = *given;
    } else {
        // The popup still goes on with the default record: zero prizes and, as isFree is false,
        // the ad start.
        engine::Log::Error("PWLucky: the argument is no lucky-ring start record");
    }
    if (desc_text) desc_text->SetText(LocalText("ring stage msg"));
    if (free_text) free_text->SetText(LocalText("free"));
    if (into_text) into_text->SetText(LocalText("enter"));
    if (getball_text) getball_text->SetText(LocalText("get ball"));
    // Switches the parent of the button rather than the button alone, so whatever else sits under
    // that parent shows and hides with it. A missing button or parent is skipped.
    auto showParent = [this](int index, bool shown) {
        engine::ui::Button* button = GetButton(index);
        engine::Transform* parent = button ? button->transform()->parent() : nullptr;
        if (parent) parent->gameObject()->SetActive(shown);
    };
    showParent(0, paramters.isFree);
    showParent(2, !paramters.isFree);
    InitIcon(paramters.bonusID);
    InitAmount(paramters.bonusCount);
}

void PWLucky::InitIcon(const std::array<int, 3>& items) {
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_ITEMS, "root",
                                                                  "items", "id");
    engine::ui::Image* icons[3] = {_imgIcon1.Get(), _imgIcon2.Get(), _imgIcon3.Get()};
    for (size_t i = 0; i < 3; ++i) {
        if (!icons[i]) continue;
        std::string name;
        try {
            name = table->GetValue<std::optional<std::string>>(std::to_string(items[i]), "iconName")
                       .value_or("");
        } catch (const std::exception& e) {
            engine::Log::Warningf("PWLucky: item {} has no icon: {}", items[i], e.what());
        }
        icons[i]->SetSprite(name.empty() ? nullptr : LoadSpriteIfPresent("GameItem/" + name));
        // An icon name that is itself a number, such as "12", is passed on as the id; with another
        // or an empty name the item's own id is used.
        ItemArt::Show(icons[i], ParseInt32(name).value_or(items[i]));
    }
}

void PWLucky::InitAmount(const std::array<int, 3>& amounts) {
    engine::ui::Text* labels[3] = {_txtAmount1.Get(), _txtAmount2.Get(), _txtAmount3.Get()};
    for (size_t i = 0; i < 3; ++i)
        if (labels[i]) labels[i]->SetText(std::to_string(amounts[i]));
}

std::string PWLucky::TimeLeft(const engine::DateTime& lastFreeTime) {
    // A free start 2 hours 30 minutes ago leaves 8 - 2.5 = 5.5 hours, written as 05:30:00.
    const engine::TimeSpan left =
        engine::TimeSpan::FromHours(LuckyCtrl::kFreeHours) - (engine::Clock::Now() - lastFreeTime);
    return left.ToString("hh\\:mm\\:ss");
}

void PWLucky::Update() {
    // The countdown belongs to the ad start, so no text is built while that part is hidden.
    if (!_adBtn || !_adBtn->activeInHierarchy() || !_txtTime) return;
    _txtTime->SetText(engine::text::Format(LocalText("get free time"), TimeLeft(paramters.lastFreeTime)));
}
