/*
 * Runs the world map: it shows one chapter, moves the marker between countries, fills the progress
 * bars and leads into a country's city. The chapter in index and the player's current country id
 * drive nearly everything drawn, so both are changed before the matching update method is called.
 * UpdateUI redraws the slots and chapter buttons, UpdateNowCountryLightPoint places the marker,
 * and UpdateLine restarts the bars. Travel to a country ends in a callback that hides the route
 * and then acts as a tap on the slot, which leads to EnterCountry. Callbacks that run later hold a
 * Ref to the panel and test it first.
 */
#include "worldmap/MapPanel.h"

#include <algorithm>
#include <string>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "map/MapTools.h"
#include "map/config/LocalData_Map.h"
#include "script/LuaTools.h"
#include "stages/config/LocalData_Stage.h"
#include "towns/video/VideoWindow.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

int NowCountryID() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NowCountryID : 0;
}

// Missing player data counts as the step not being done.
bool HasGuideStep(GuideStep step) {
    const auto& player = UserDataMgr::PlayerData();
    return player && std::find(player->GuideStepSet.begin(), player->GuideStepSet.end(), step) !=
                         player->GuideStepSet.end();
}

void ShowWindow(const engine::Ref<WindowBase>& window) {
    if (window) window->Show(true, MapPanel::kWindowFadeTime);
}

}  // namespace

// The UI root's reference is narrowed with a dynamic_cast, so a panel of another type also gives
// null.
MapPanel* MapPanel::Current() {
    UIMgr* ui = UIMgr::Instance();
    return ui ? dynamic_cast<MapPanel*>(ui->MapPanel.Get()) : nullptr;
}

CountrySlot* MapPanel::SlotOf(int countryID) const {
    for (const auto& slot : countrySlotList)
        if (slot && slot->CountryID == countryID) return slot.Get();
    return nullptr;
}

bool MapPanel::CanGoRight() const {
    return MapTools::NormalStageProgress() >= LocalData_Stage::GetLvEndStage(index);
}

void MapPanel::OnEnable() {
    // Progress is the last stage won, so adding 1 opens the map at the chapter of the next stage
    // to play.
    index = LocalData_Stage::GetMapIndex(MapTools::NormalStageProgress() + 1);
    // Also initialises the slots, which the tap in the callback below depends on: OnBtn does
    // nothing on a slot without its country and unlock state.
    UpdateUI();
    if (!HasGuideStep(GuideStep::FirstIntoStage)) {
        // The first visit: the journey starts at the first country and ends in its city.
        UserDataMgr::AddGuideStep(GuideStep::FirstIntoStage);
        const int first = LocalData_Map::Instance().GetFristCountryID();
        UserDataMgr::SetNowCountryID(first);
        UpdateNowCountryLightPoint(true);
        if (mapLineCtl) {
            engine::Ref<MapPanel> self(this);
            // Start 0 stands for the point before the first country. If no such line exists,
            // ShowLine runs this callback at once.
            mapLineCtl->ShowLine(0, first, [self, first] {
                if (!self) return;
                if (self->mapLineCtl) self->mapLineCtl->HideLine();
                // The country was made current above, so OnBtn takes its direct branch and enters
                // without a second travel.
                if (CountrySlot* slot = self->SlotOf(first)) slot->OnBtn();
            });
        }
        isFristInto = false;
    } else if (isFristInto) {
        // Only the panel's first enabling snaps the marker into place; later ones leave it where
        // it is.
        isFristInto = false;
        UpdateNowCountryLightPoint(false);
    }
    UpdateLine();
}

void MapPanel::Show(int stageID) {
    Show(true, kFadeTime);
    StartCoroutine(ArrivalRoutine(stageID));
}

engine::Routine MapPanel::ArrivalRoutine(int stageID) {
    // Taken before the current country is overwritten below, since the route needs the old one as
    // its start.
    const int start = NowCountryID();
    std::shared_ptr<Country> end = LocalData_Map::Instance().GetStageFromCountry(stageID + 1);
    if (!end) {
        engine::Log::Error("MapPanel: no country holds stage " + std::to_string(stageID + 1));
        co_return;
    }
    const int endID = end->ID;
    UserDataMgr::SetNowCountryID(endID);
    UpdateNowCountryLightPoint(true);
    // Strictly less: if the chapter ended at stage 40, winning 39 would travel and enter, while
    // winning 40 would only move the marker.
    if (stageID < LocalData_Stage::GetLvEndStage(index) && mapLineCtl) {
        engine::Ref<MapPanel> self(this);
        mapLineCtl->ShowLine(start, endID, [self, endID] {
            if (!self) return;
            if (self->mapLineCtl) self->mapLineCtl->HideLine();
            if (CountrySlot* slot = self->SlotOf(endID)) slot->OnBtn();
        });
    }
    co_await engine::NextFrame();
}

void MapPanel::UpdateUI() {
    if (mapBG && !mapBGSpriteList.empty()) mapBG->SetSprite(mapBGSpriteList.front());
    if (img_lv && index >= 0 && index < static_cast<int>(lvSpriteList.size()))
        img_lv->SetSprite(lvSpriteList[static_cast<size_t>(index)]);
    // index counts from 0, the title from 1: index 0 reads as chapter 1.
    if (text_lv) text_lv->SetText(engine::text::Format(LocalText("Chapter {0}"), index + 1));
    for (const auto& slot : countrySlotList)
        if (slot) slot->Init(index);
    if (btn_left) btn_left->gameObject()->SetActive(index > 0);
    if (btn_right) {
        // The button disappears only on the last chapter, index 4; before that it stays visible
        // but cannot be pressed until the chapter's last stage is won.
        btn_right->gameObject()->SetActive(index < kLastChapter);
        btn_right->SetInteractable(CanGoRight());
    }
    if (img_right) {
        ResMgr* res = ResMgr::Instance();
        const engine::Color grey =
            res && res->material_DefaultGrey ? res->material_DefaultGrey->color() : UITheme::Grey;
        img_right->SetColor(CanGoRight() ? rightColor : grey);
    }
}

void MapPanel::UpdateNowCountryLightPoint(bool move) {
    CountrySlot* slot = SlotOf(NowCountryID());
    if (!slot || !slot->sign || !nowCountryLightPoint) return;
    const engine::Vector3 sign = slot->sign->position();
    // Only x and y come from the sign; the marker keeps its own depth.
    const engine::Vector3 target{sign.x, sign.y, nowCountryLightPoint->position().z};
    if (!move) {
        // The frame is the marker's child: both end on the current country.
        nowCountryLightPoint->SetPosition(target);
        return;
    }
    engine::Ref<MapPanel> self(this);
    // The steps are chained: the frame hides, the marker moves for 0.5 s, then the frame shows
    // again. The target is fixed now, so a later change of country does not redirect this move.
    auto travel = [self, target] {
        if (!self || !self->nowCountryLightPoint) return;
        engine::TweenMove(self->nowCountryLightPoint.Get(), target, kMarkerTime)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([self] {
                if (self && self->signLineCtl) self->signLineCtl->Show(kSignTime);
            });
    };
    if (signLineCtl)
        signLineCtl->Hide(travel, kSignTime);
    else
        travel();
}

void MapPanel::UpdateLine() {
    // All bars go back to zero first, because the chapter may have changed and the fill starts
    // over.
    for (const auto& bar : pathFillList)
        if (bar) bar->SetSizeDelta({0, kBarHeight});
    const int progress = MapTools::NormalStageProgress();
    int passed = 0;
    for (int id : LocalData_Map::Instance().GetCountryIDOrderList()) {
        CountrySlot* slot = SlotOf(id);
        auto country = LocalData_Map::Instance().GetCountry(id);
        if (!slot || !country || index >= static_cast<int>(country->CityList.size())) continue;
        // Only the number of passed countries is kept, so bars fill from the front of the list: if
        // the first and third countries are passed, the first two bars fill.
        if (progress >= country->CityList[static_cast<size_t>(index)]->GetMaxStageID()) ++passed;
    }
    // A fill still running from an earlier call would keep growing bars by the old count.
    if (fillRoutine_.IsValid()) StopCoroutine(fillRoutine_);
    fillRoutine_ = StartCoroutine(FillRoutine(passed));
}

engine::Routine MapPanel::FillRoutine(int count) {
    for (int i = 0; i < count && i < static_cast<int>(pathFillList.size()); ++i) {
        engine::ui::RectTransform* bar = pathFillList[static_cast<size_t>(i)].Get();
        engine::ui::RectTransform* track = bar ? bar->parentRect() : nullptr;
        if (track)
            engine::TweenSizeDelta(bar, {track->rect().width, kBarHeight}, kFillTime)
                ->SetEase(engine::Ease::Linear);
        // Waiting here makes the bars grow one after another: three take about 0.6 s. A missing
        // bar still uses up its turn.
        co_await engine::WaitForSeconds(kFillTime);
    }
}

void MapPanel::EnterCountry(CountrySlot& slot) {
    std::shared_ptr<City> city = slot.ShownCity();
    if (!city || !slot.sign) return;
    // The sign's position in the panel's own space. Scaling by 5 pushes that point to five times
    // its offset, so the panel shifts by the opposite amount to bring it to the middle: (100, -40)
    // needs a shift of (-500, 200).
    const engine::Vector3 at = transform()->InverseTransformPoint(slot.sign->position());
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (rect)
        engine::TweenAnchorPos(rect, {-kZoom * at.x, -kZoom * at.y}, kZoomTime)
            ->SetEase(engine::Ease::InCubic);
    engine::TweenScale(transform(), kZoom, kZoomTime)->SetEase(engine::Ease::InCubic);
    engine::Ref<MapPanel> self(this);
    // Position and scale are restored once the panel has hidden, so the next showing starts
    // unzoomed. The captured shared_ptr keeps the city alive until the window receives it.
    Hide(true, kZoomTime, [self, city] {
        if (!self) return;
        if (auto* r = dynamic_cast<engine::ui::RectTransform*>(self->transform()))
            r->SetAnchoredPosition({0, 0});
        self->transform()->SetLocalScale(engine::Vector3::one);
        if (VideoWindow* window = VideoWindow::Current()) window->Show(city, VideoWindowOperate::Init);
    });
}

void MapPanel::OnBtn_Prev() {
    MapTools::ClickSound();
    if (index <= 0) return;
    // The index changes at once while the redraw is handed to the screen fade. UpdateLine below
    // needs only the index, so it does not wait for the redraw.
    --index;
    engine::Ref<MapPanel> self(this);
    auto redraw = [self] {
        if (self) self->UpdateUI();
    };
    if (UIMgr* ui = UIMgr::Instance())
        ui->FadeInAndFadeOut(kChapterFadeTime, redraw, 0, kChapterFadeTime, nullptr);
    else
        redraw();
    UpdateLine();
}

void MapPanel::OnBtn_Next() {
    MapTools::ClickSound();
    // Repeats the button's own condition, so a direct call cannot pass the last chapter or skip an
    // unfinished one.
    if (index >= kLastChapter || !CanGoRight()) return;
    ++index;
    engine::Ref<MapPanel> self(this);
    auto redraw = [self] {
        if (!self) return;
        self->UpdateUI();
        // A new chapter starts again from the first country. The id is stored before the marker
        // update, which reads it, and the marker jumps there without travelling. OnBtn_Prev leaves
        // the current country as it is.
        UserDataMgr::SetNowCountryID(LocalData_Map::Instance().GetFristCountryID());
        self->UpdateNowCountryLightPoint(false);
    };
    if (UIMgr* ui = UIMgr::Instance())
        ui->FadeInAndFadeOut(kChapterFadeTime, redraw, 0, kChapterFadeTime, nullptr);
    else
        redraw();
    UpdateLine();
}

void MapPanel::OnBtn_Cultivate() {
    MapTools::ClickSound();
    if (UIMgr* ui = UIMgr::Instance()) ShowWindow(ui->CultivateWindow);
}

void MapPanel::OnBtn_CueTable() {
    MapTools::ClickSound();
    if (UIMgr* ui = UIMgr::Instance()) ShowWindow(ui->cueTableWindow);
}

void MapPanel::OnBtn_SpecialStage() {
    MapTools::ClickSound();
    EventMgr::Tigger(GameEvent::OpenSpecialStagePanel);
}

void MapPanel::OnBtn_VideoData() {
    if (UIMgr* ui = UIMgr::Instance()) ShowWindow(ui->editVideoWindow);
}

void MapPanel::OnBtn_StageOverview() {
    MapTools::ClickSound();
    if (UIMgr* ui = UIMgr::Instance()) ShowWindow(ui->overviewWindow);
}

void MapPanel::OnBtn_Countries() {
    MapTools::ClickSound();
    // This window is the panel's own reference, unlike the others, which come from the UI root.
    ShowWindow(stageOverviewWindow);
}

void MapPanel::OnBtn_Return() {
    MapTools::ClickSound();
    // The fade is only started here; the node map and main panel are brought back without waiting
    // for it to end.
    Hide(true, kFadeTime);
    MapTools::SetMapShown(true);
    LuaTools::Instance().ShowMainPanel();
}
