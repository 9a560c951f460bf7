/*
 * Builds the nested rows of a country list by cloning templates and filling each clone from the
 * map configuration and the player's cups. A country row makes a medal for each of its cities,
 * then a city row for each unlocked one, and a city row makes a cup slot per stage. The Init
 * methods only append to their slot lists, so they expect a fresh clone and one call each.
 */
#include "worldmap/CountryRows.h"

#include <algorithm>
#include <string>

#include "data/UserDataMgr.h"
#include "map/MapTools.h"
#include "towns/video/VideoWindow.h"
#include "ui/ItemArt.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

// The static empty vector gives the returned reference something to point to while no player data
// is loaded; the player then counts as having no cups.
const std::vector<int>& CupSet() {
    static const std::vector<int> none;
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->CupSet : none;
}

// Returns null when the template or parent is missing or the clone has no Slot component, so
// callers test the result before filling it. The clone is activated here because a template may
// itself be inactive.
template <typename Slot>
Slot* Make(const engine::Ref<engine::GameObject>& from, engine::ui::RectTransform* parent) {
    if (!from || !parent) return nullptr;
    engine::GameObject* go = engine::Instantiate(from.Get(), parent);
    go->SetActive(true);
    return go->GetComponent<Slot>();
}

}  // namespace

void SOW_MedalSlot::Init(const City& city) {
    if (text_cityName) text_cityName->SetText(city.Name);
    // The lock is tested first, so a locked city shows Locked whatever its cups. The value also
    // serves as the index into spriteList and artColors.
    look = !city.IsUnlocked(MapTools::NormalStageProgress()) ? Locked
           : city.IsAllCombo(CupSet())                       ? AllCups
                                                             : Unlocked;
    // spriteList may be shorter than the three looks and is checked; artColors has a fixed size of
    // three and needs no check.
    if (img && static_cast<size_t>(look) < spriteList.size()) {
        img->SetSprite(spriteList[static_cast<size_t>(look)]);
        ItemArt::ShowsOwnPicture(img.Get());
    }
    if (art) art->SetColor(artColors[static_cast<size_t>(look)]);
}

void SOW_CupSlot::Init(int stageID) {
    if (text_stage) text_stage->SetText("Stage - " + std::to_string(stageID));
    const auto& cups = CupSet();
    if (go_Cup) go_Cup->SetActive(std::find(cups.begin(), cups.end(), stageID) != cups.end());
}

void SOW_CitySlot::Init(std::shared_ptr<::City> c) {
    city = std::move(c);
    if (!city) return;
    if (text_name) text_name->SetText(city->Name);
    const int cups = city->GetCupCount(CupSet());
    const int stages = static_cast<int>(city->StageList.size());
    if (text_cupCount) text_cupCount->SetText(std::to_string(cups) + "/" + std::to_string(stages));
    for (int stage : city->StageList)
        if (auto* slot = Make<SOW_CupSlot>(cupSlotTemplate, container.Get())) {
            slot->Init(stage);
            slotList.emplace_back(slot);
        }
    // The width follows the stage count: 5 stages give 5 * 134 = 670.
    if (container) container->SetSizeDelta({static_cast<float>(stages) * kCupWidth, 0});
    if (go) go->SetActive(!city->IsAllCombo(CupSet()));
}

void SOW_CitySlot::OnBtn_Go() {
    MapTools::ClickSound();
    if (VideoWindow* window = VideoWindow::Current(); window && city)
        window->Show(city, VideoWindowOperate::Appoint);
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->cueTableWindow) ui->cueTableWindow->Hide(true, 0.2f);
}

void SOW_CountrySlot::Init(const Country& country) {
    if (img_icon)
        if (ResMgr* res = ResMgr::Instance()) {
            img_icon->SetSprite(res->LoadCountryIcon(country.ID));
            ItemArt::ShowsOwnPicture(img_icon.Get());
        }
    if (text_name) text_name->SetText(country.Name);
    // The drawn icon under the picture takes the country's colour.
    if (img_icon)
        if (auto* disc = img_icon->transform()->parent()->GetComponent<engine::ui::Graphic>())
            disc->SetColor(UITheme::PaletteOf(country.ID));
    const int progress = MapTools::NormalStageProgress();
    for (const auto& city : country.CityList) {
        if (!city) continue;
        if (auto* medal = Make<SOW_MedalSlot>(medalTemplate, container.Get())) {
            medal->Init(*city);
            medalSlotList.emplace_back(medal);
        }
    }
    // A second pass, since locked cities get a medal above but no row here.
    for (const auto& city : country.CityList) {
        if (!city || !city->IsUnlocked(progress)) continue;
        if (auto* row = Make<SOW_CitySlot>(citySlotTemplate, citySlotContainer.Get())) {
            row->Init(city);
            citySlotList.emplace_back(row);
        }
    }
    // The height counts the rows really made: 3 unlocked cities give 3 * 116 + 160 = 508. The
    // width is kept.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform()))
        rect->SetSizeDelta(
            {rect->sizeDelta().x, static_cast<float>(citySlotList.size()) * kCityRowHeight + kBaseHeight});
}
