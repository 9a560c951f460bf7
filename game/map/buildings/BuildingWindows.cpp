/*
 * Drives two building windows: one shows a building's first-level icon until closed, the other
 * sells level-ups for gold. The level-up window keeps the building id and current level given to
 * Open, and both the display and the price are looked up from them in LocalData_WorldMap. A paid
 * level-up changes the level and tells the opener at once, while the display follows after the
 * effect. The closing report hangs on OnDisable, not on the close button.
 */
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "map/MapTools.h"
#include "map/buildings/BuildingArt.h"
#include "map/buildings/BuildingShowWindow.h"
#include "map/buildings/BuildingUpLvWindow.h"
#include "map/config/LocalData_WorldMap.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace {

// "Maps/Textures/building_<id>_<level>".
std::shared_ptr<engine::Sprite> BuildingIcon(int id, int level) {
    return LoadSpriteIfPresent("Maps/Textures/building_" + std::to_string(id) + "_" + std::to_string(level));
}

// A null sprite is still assigned, so an old icon doesn't stay, but the native size is skipped
// because there is no sprite to take it from.
void SetIcon(engine::ui::Image* image, int id, int level) {
    if (!image) return;
    auto sprite = BuildingIcon(id, level);
    image->SetSprite(sprite);
    if (sprite) image->SetNativeSize();
    BuildingArt::Paint(image, id);
}

}  // namespace

// ---- BuildingShowWindow ----

BuildingShowWindow* BuildingShowWindow::Create() {
    WindowMgr* windows = WindowMgr::Instance();
    return windows ? windows->CreateWindow<BuildingShowWindow>() : nullptr;
}

void BuildingShowWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &BuildingShowWindow::OnBtn_Close);
}

void BuildingShowWindow::Open(int buidingID) {
    buildingID = buidingID;
    GameWindowBase::Open();
    SetIcon(img_icon.Get(), buidingID, 1);
    if (text_name) text_name->SetText("Lv.1");
}

void BuildingShowWindow::OnBtn_Close() {
    MapTools::ClickSound();
    Close();
}

// ---- BuildingUpLvWindow ----

BuildingUpLvWindow* BuildingUpLvWindow::Create() {
    WindowMgr* windows = WindowMgr::Instance();
    return windows ? windows->CreateWindow<BuildingUpLvWindow>() : nullptr;
}

void BuildingUpLvWindow::Awake() {
    if (btnUpLv) btnUpLv->onClick.AddListener(this, &BuildingUpLvWindow::OnBtn_UpLv);
    if (btnClose) btnClose->onClick.AddListener(this, &BuildingUpLvWindow::OnBtn_Close);
}

void BuildingUpLvWindow::OnDisable() {
    // The flag lets only the first disable report, so a later one can't call the opener again.
    if (reported_) return;
    reported_ = true;
    if (onCloseEvent) onCloseEvent(isUpLv);
}

void BuildingUpLvWindow::Open(int id, int lv, std::function<void(int)> upLv,
                              std::function<void(bool)> close) {
    // Set before UpdateUI, which reads the id and level from these fields.
    buildingID = id;
    nowLv = lv;
    onUpLvEvent = std::move(upLv);
    onCloseEvent = std::move(close);
    GameWindowBase::Open();
    UpdateUI();
}

void BuildingUpLvWindow::ShowLevel(int level, engine::ui::Image* icon, engine::ui::Text* lv,
                                   engine::ui::Text* produce) {
    auto row = LocalData_WorldMap::Instance().GetBuildingLvConfig(buildingID, level);
    SetIcon(icon, buildingID, level);
    if (lv) lv->SetText(engine::text::Format("Lv.{0}", level));
    // Produce is gold per second, so 0.5 shows as 30; the cast drops fractions, and a missing row
    // shows 0.
    if (produce)
        produce->SetText(
            engine::text::Format(LocalText("every minute"), row ? static_cast<int>(row->Produce * 60) : 0));
}

void BuildingUpLvWindow::UpdateUI() {
    const auto& world = LocalData_WorldMap::Instance();
    ShowLevel(nowLv, now_icon.Get(), now_lv.Get(), now_produce.Get());
    const bool atMax = nowLv >= world.GetBuildingMaxLv(buildingID);
    if (nextFrame) nextFrame->SetActive(!atMax);
    if (text_upLvNeedGold) text_upLvNeedGold->gameObject()->SetActive(!atMax);
    if (go_max) go_max->SetActive(atMax);
    if (atMax) {
        if (auto* rect = nowFrame ? nowFrame->GetComponent<engine::ui::RectTransform>() : nullptr)
            rect->SetAnchoredPosition(kMaxFramePosition);
        return;
    }
    ShowLevel(nowLv + 1, next_icon.Get(), next_lv.Get(), next_produce.Get());
    // The price of a step is in the row of the level being left: going from 3 to 4 costs the
    // UpLvGold of row 3.
    auto row = world.GetBuildingLvConfig(buildingID, nowLv);
    if (text_upLvNeedGold) text_upLvNeedGold->SetText(Tools::Convert_Gold(row ? row->UpLvGold : 0));
}

void BuildingUpLvWindow::OnBtn_UpLv() {
    MapTools::ClickSound();
    const auto& world = LocalData_WorldMap::Instance();
    // Checked again here because UpdateUI doesn't itself switch the button off at the maximum
    // level.
    if (nowLv >= world.GetBuildingMaxLv(buildingID)) {
        MapTools::Tip("building level upper limit");
        return;
    }
    auto row = world.GetBuildingLvConfig(buildingID, nowLv);
    const int price = row ? row->UpLvGold : 0;
    // A missing row must be refused explicitly: its price of 0 would otherwise pass the gold test.
    // Gold equal to the price is enough.
    if (!row || UserDataMgr::GetGold() < price) {
        MapTools::Tip("gold not enough");
        return;
    }
    isUpLv = true;
    UserDataMgr::AddGold(-price);
    // Raised before the callback so that the opener hears the level reached, 4 when leaving 3.
    nowLv += 1;
    if (onUpLvEvent) onUpLvEvent(nowLv);
    StartCoroutine(LevelUpEffect());
}

// The mask lasts as long as the wait. The effect is parented to the window but placed at the
// parent of now_icon. UpdateUI comes last, so the old figures stay visible until the wait ends,
// although nowLv is already raised.
engine::Routine BuildingUpLvWindow::LevelUpEffect() {
    if (UIMgr* ui = UIMgr::Instance()) ui->CreateMask(kEffectTime);
    if (auto effect = engine::Resources::Load<engine::GameObject>(kLevelUpEffect)) {
        engine::Transform* at = now_icon ? now_icon->transform()->parent() : transform();
        engine::GameObject* go = engine::Instantiate(effect.get(), transform());
        go->transform()->SetPosition(at->position());
    }
    co_await engine::WaitForSeconds(kEffectTime);
    UpdateUI();
}

void BuildingUpLvWindow::OnBtn_Close() {
    MapTools::ClickSound();
    Close();
}
