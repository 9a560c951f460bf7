/*
 * Shows a country's cities as cards and keeps each card in step with the player's stage progress.
 * Show stores the country, and OnEnable then makes a CitySlot per city, turns to the last unlocked
 * one and raises the guide event; OnDisable discards the slots again. While enabled, a slot
 * listens for progress events and redraws itself from MapTools and the player data. Tapping an
 * unlocked card hands its city to the video window.
 */
#include "worldmap/CountryPanel.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "map/MapTools.h"
#include "towns/video/VideoWindow.h"
#include "ui/AudioMgr.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"
#include "worldmap/MapPanel.h"

// Paired with OnDisable, so a slot is subscribed only while it is enabled and a discarded one
// hears no more events.
void CitySlot::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetNormalStageProgress, this, &CitySlot::OnProgress);
}

void CitySlot::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetNormalStageProgress, this, &CitySlot::OnProgress);
}

void CitySlot::Init(std::shared_ptr<::City> city) {
    City = std::move(city);
    UpdateUI();
}

bool CitySlot::IsUnlock() const {
    return City && City->IsUnlocked(MapTools::NormalStageProgress());
}

void CitySlot::UpdateUI() {
    if (!City) return;
    if (icon) {
        ResMgr* res = ResMgr::Instance();
        auto sprite = res ? res->LoadCityIcon(City->ID) : nullptr;
        icon->SetSprite(sprite);
        icon->gameObject()->SetActive(sprite != nullptr);
    }
    if (text_name) text_name->SetText(City->Name);
    const int progress = MapTools::NormalStageProgress();
    auto* animator = go_lock ? go_lock->GetComponent<engine::Animator>() : nullptr;
    if (!IsUnlock()) {
        // Drawn, still.
        if (go_lock) go_lock->SetActive(true);
        if (animator) animator->SetEnabled(false);
        if (go_lock2) go_lock2->SetActive(false);
    } else {
        const auto& player = UserDataMgr::PlayerData();
        // Progress decides whether the city is unlocked; the player's CityUnLockIDSet decides
        // whether that was already shown, and so whether the padlock is simply hidden or plays its
        // opening.
        const bool shown = player && std::find(player->CityUnLockIDSet.begin(), player->CityUnLockIDSet.end(),
                                               City->ID) != player->CityUnLockIDSet.end();
        if (shown) {
            if (go_lock) go_lock->SetActive(false);
            if (go_lock2) go_lock2->SetActive(true);
        } else {
            // The first drawing unlocked: recorded, and the padlock plays its opening once.
            UserDataMgr::AddUnlockCityID(City->ID);
            if (go_lock) go_lock->SetActive(true);
            if (animator) animator->SetEnabled(true);
        }
    }
    isNow_ = City->IsCurrent(progress);
    // With 3 of 10 stages done this reads "3/10".
    if (text_progress)
        text_progress->SetText(engine::text::Format("{0}/{1}", City->GetStagesDone(progress),
                                                    static_cast<int>(City->StageList.size())));
    if (img_medal) img_medal->gameObject()->SetActive(false);
}

void CitySlot::OnBtn() {
    MapTools::ClickSound();
    if (!IsUnlock()) return;
    if (VideoWindow* window = VideoWindow::Current()) window->Show(City, VideoWindowOperate::Init);
}

void CountryPanel::Awake() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
}

// The country is stored first because OnEnable builds the page from it and returns early without
// one.
void CountryPanel::Show(std::shared_ptr<::Country> country) {
    Country = std::move(country);
    Show(true, kFadeTime);
}

void CountryPanel::OnEnable() {
    if (!Country) return;
    if (ResMgr* res = ResMgr::Instance()) {
        if (img_flag) img_flag->SetSprite(res->LoadFlag(Country->ID));
        if (img_bg) img_bg->SetSprite(res->LoadCountryBG(Country->ID));
    }
    int lastUnlocked = 0;
    if (citySlotTemplate && container) {
        for (const auto& city : Country->CityList) {
            engine::GameObject* go = engine::Instantiate(citySlotTemplate.Get(), container.Get());
            go->SetActive(true);
            auto* slot = go->GetComponent<CitySlot>();
            if (!slot) continue;
            slot->Init(city);
            // Read before the slot is appended, so the size is this slot's own index. Unlocked,
            // unlocked, locked gives 1; with none unlocked it stays 0.
            if (slot->IsUnlock()) lastUnlocked = static_cast<int>(slotList.size());
            slotList.emplace_back(slot);
        }
    }
    if (crollDrag) {
        // The callback holds a Ref and tests it, so a page reported after the panel is gone does
        // nothing.
        engine::Ref<CountryPanel> self(this);
        crollDrag->Init([self](int page) {
            if (self) self->DragCall(page);
        });
        crollDrag->ToPage(lastUnlocked);
    } else {
        DragCall(lastUnlocked);
    }
    EventMgr::Tigger(GameEvent::Guide_OpenCountryPanel, Country->ID);
}

// OnEnable appends to slotList and container, so slots left over from here would show the cities
// twice at the next opening.
void CountryPanel::OnDisable() {
    for (auto& slot : slotList)
        if (slot) engine::Destroy(slot->gameObject());
    slotList.clear();
}

// A page outside the list, as page 0 is for a country without cities, leaves the shown name as it
// is.
void CountryPanel::DragCall(int page) {
    if (!text_cityName || !Country || page < 0 || page >= static_cast<int>(Country->CityList.size())) return;
    text_cityName->SetText(Country->CityList[static_cast<size_t>(page)]->Name);
}

void CountryPanel::OnBtn_Return() {
    MapTools::ClickSound();
    // The map panel is looked up when the callback runs, not when hiding begins; if there is none
    // by then, nothing is shown in its place.
    Hide(true, kFadeTime, [] {
        if (MapPanel* map = MapPanel::Current()) map->Show(true, MapPanel::kFadeTime);
    });
}

void CountryPanel::OnBtn_Cultivate() {
    MapTools::ClickSound();
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->CultivateWindow) ui->CultivateWindow->Show(true, 0.2f);
}

void CountryPanel::OnBtn_StageOverview() {
    MapTools::ClickSound();
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->overviewWindow) ui->overviewWindow->Show(true, 0.2f);
}
