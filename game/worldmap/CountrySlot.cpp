/*
 * Draws one country of the world map for a given chapter and handles a tap on it. Init looks up
 * the country, takes the chapter number as the index of its city and derives the lock, icon, chest
 * and cup from the player's normal-stage progress. OnBtn relies on the lock state and country that
 * Init left behind, so Init has to come first. A tap on the current country enters it directly,
 * while a tap on another one first makes it current and plays the route between them.
 */
#include "worldmap/CountrySlot.h"

#include <algorithm>
#include <string>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_Table.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "map/MapTools.h"
#include "map/config/LocalData_Map.h"
#include "ui/ResMgr.h"
#include "worldmap/MapLineCtl.h"
#include "worldmap/MapPanel.h"

namespace {

bool HoldsStage(const City& city, int stage) {
    return std::find(city.StageList.begin(), city.StageList.end(), stage) != city.StageList.end();
}

// Gives 0 without player data, the id that route names use for the start of the journey.
int NowCountryID() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NowCountryID : 0;
}

}  // namespace

std::shared_ptr<City> CountrySlot::ShownCity() const {
    if (!Country || cityIndex < 0 || cityIndex >= static_cast<int>(Country->CityList.size())) return nullptr;
    return Country->CityList[static_cast<size_t>(cityIndex)];
}

void CountrySlot::Init(int chapter) {
    // Init runs again for every chapter change and the searches below write only on a match, so
    // the chest ids must be cleared or the previous chapter's would stay.
    chestCue = 0;
    chestTable = 0;
    // ShownCity reads both cityIndex and Country, so these are set before it is called.
    cityIndex = chapter;
    Country = LocalData_Map::Instance().GetCountry(CountryID);
    if (img_frame && chapter >= 0 && chapter < static_cast<int>(jtSpriteList.size()))
        img_frame->SetSprite(jtSpriteList[static_cast<size_t>(chapter)]);
    std::shared_ptr<City> city = ShownCity();
    // The map has room for more countries than the table may list; a listed country needs its city.
    if (Country && !city)
        engine::Log::Error("CountrySlot: no city of chapter " + std::to_string(chapter) + " for country " +
                           std::to_string(CountryID));
    if (!Country || !city) {
        gameObject()->SetActive(false);
        return;
    }
    // An earlier chapter without a city may have switched the slot off.
    gameObject()->SetActive(true);
    if (text_countryName) text_countryName->SetText(Country->Name);
    if (icon)
        if (ResMgr* res = ResMgr::Instance()) icon->SetSprite(res->LoadCountryIcon(Country->ID));

    const int progress = MapTools::NormalStageProgress();
    isUnLock = city->IsUnlocked(progress);
    // Undoes the shrinking that an earlier Init may have applied further down.
    if (trans_icon) trans_icon->SetLocalScale(engine::Vector3::one);
    if (trans_lock)
        engine::TweenScale(trans_lock.Get(), isUnLock ? 0.0f : 1.0f, kLockTime)
            ->SetEase(engine::Ease::Linear);

    const bool shown = LocalData_Map::Instance().CheckCountryIsShow(Country->ID, chapter, progress);
    if (line) line->SetActive(shown);
    if (trans_icon) trans_icon->gameObject()->SetActive(shown);
    if (labels) labels->SetActive(shown);

    if (text_stage)
        text_stage->SetText(
            engine::text::Format("STAGE {0}-{1}", city->GetMinStageID(), city->GetMaxStageID()));

    // The city with the next stage to play stands out: its icon stays at full size and its sign
    // grows to 1.5, while other icons shrink to 0.7 and their signs stay at 1.
    const bool holdsNext = city->ContainsNextStage(progress);
    if (trans_icon && !holdsNext) trans_icon->SetLocalScale(engine::Vector3::one * kOtherIconScale);
    if (sign) sign->SetLocalScale(engine::Vector3::one * (holdsNext ? kCurrentSignScale : 1.0f));

    // The chest: the first cue, and the first table, that a stage of the city unlocks.
    for (const auto& [id, cue] : LocalData_Cue::Instance().CueDict)
        if (cue && HoldsStage(*city, cue->UnlockCup)) {
            chestCue = cue->CueID;
            break;
        }
    for (const auto& [id, table] : LocalData_Table::Instance().TableDict)
        if (table && HoldsStage(*city, table->UnlockCup)) {
            chestTable = table->TableID;
            break;
        }
    const bool passed = city->IsPassed(progress);
    if (chestImage) {
        // Both sprites must be present because either index may be used below. A passed city shows
        // its cup instead of the chest.
        const bool chest = (chestCue != 0 || chestTable != 0) && !passed && chestSpriteList.size() >= 2;
        chestImage->gameObject()->SetActive(chest);
        if (chest) {
            chestImage->SetSprite(chestSpriteList[city->IsCurrent(progress) ? 1 : 0]);
            chestImage->SetNativeSize();
        }
    }

    if (cupShow) {
        cupShow->SetActive(passed);
        // Country 7, for example, gets look 7 % 5 + 1 = 3.
        if (auto* animator = cupShow->GetComponent<engine::Animator>(); animator && passed)
            animator->SetInteger("combo", CupLook(Country->ID));
    }
}

void CountrySlot::OnBtn() {
    MapTools::ClickSound();
    if (!isUnLock || !Country || !panel) return;
    if (Country->ID == NowCountryID()) {
        panel->EnterCountry(*this);
        return;
    }
    // Read before the new id is stored, as the route starts from the old country.
    const int previous = NowCountryID();
    UserDataMgr::SetNowCountryID(Country->ID);
    panel->UpdateNowCountryLightPoint(true);
    if (!panel->mapLineCtl) return;
    // The callback may run well after the tap, so it holds Refs and tests them instead of relying
    // on raw pointers.
    engine::Ref<MapPanel> owner = panel;
    engine::Ref<CountrySlot> self(this);
    panel->mapLineCtl->ShowLine(previous, Country->ID, [owner, self] {
        if (!owner || !self) return;
        if (owner->mapLineCtl) owner->mapLineCtl->HideLine();
        owner->EnterCountry(*self);
    });
}
