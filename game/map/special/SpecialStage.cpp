/*
 * Shows one constellation before it is played. Opening stores the config row and the callback,
 * loads the table, counts and draws its balls, and then fills in the texts and buttons from the
 * player's records. A challenge or a continue runs the callback, hides the map and the scene, and
 * closes the popup. The ball counts are shared state: UpdateTable sets them and UpdataUI reads
 * them, so the table has to be loaded first.
 */
#include "map/special/SpecialStage.h"

#include <algorithm>
#include <string>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "map/MapTools.h"
#include "map/special/SpecialStageWindow.h"
#include "map/special/SpecialWindowTools.h"
#include "map/templates/MapArt.h"
#include "services/AnalyticsTools.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "stages/config/StageLoader.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "ui/WindowMgr.h"

namespace {

// The preview's cloth, in canvas units, for the table's 30 x 15 cloth.
constexpr float kPreviewScale = 26;
constexpr float kBallSize = 26;

void HideMapAndScene() {
    MapTools::SetMapShown(false);
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->SceneContainer) ui->SceneContainer->SetActive(false);
}

}  // namespace

SpecialStage* SpecialStage::OpenNew(std::shared_ptr<ConstellationConfig> row, ChallengeEvent callback) {
    SpecialStage* popup = SpecialWindowTools::Make<SpecialStage>();
    if (!popup) return nullptr;
    // This is the overload with the row, which fills the popup before it calls the base Open.
    popup->Open(std::move(row), std::move(callback));
    return popup;
}

void SpecialStage::Awake() {
    if (Chall_btn) Chall_btn->onClick.AddListener(this, &SpecialStage::OnBtn_Challenge);
    if (video_btn) video_btn->onClick.AddListener(this, &SpecialStage::OnBtn_addTime);
    if (close_btn) close_btn->onClick.AddListener(this, &SpecialStage::OnBtn_Close);
}

void SpecialStage::OnEnable() {
    EventMgr::Add(GameEvent::ConPlayAgain, this, &SpecialStage::OnConPlayAgain);
    EventMgr::Add(GameEvent::PO_AdsAddTime, this, &SpecialStage::OnAdsAddTime);
    // The popup can be enabled before a row has been given to it; Open then does the first refresh
    // itself.
    if (constellationconfig) UpdataUI();
}

void SpecialStage::OnDisable() {
    // Mirrors OnEnable, so a disabled popup doesn't answer these events and enabling it again
    // doesn't subscribe twice.
    EventMgr::Remove(GameEvent::ConPlayAgain, this, &SpecialStage::OnConPlayAgain);
    EventMgr::Remove(GameEvent::PO_AdsAddTime, this, &SpecialStage::OnAdsAddTime);
    MaxBallNum = 0;
    residueBallNum = 0;
}

void SpecialStage::Open(std::shared_ptr<ConstellationConfig> row, ChallengeEvent callback) {
    if (const auto& player = UserDataMgr::PlayerData()) player->IsOpenSpecialStage = true;
    constellationconfig = std::move(row);
    onChallengeEvent = std::move(callback);
    // Without a row the popup stays unopened, though the row and callback have already been
    // replaced.
    if (!constellationconfig) return;
    UserDataMgr::SetNowOpenZXStageID(constellationconfig->id);
    UserDataMgr::SetNowConstellationSatageID(constellationconfig->id);
    UpdateTable();
    UpdataUI();
    GameWindowBase::Open();
}

void SpecialStage::UpdateTable() {
    // A popup opened again would otherwise stack a second cloth on the first.
    if (go_Table) engine::Destroy(go_Table.Get());
    go_Table = nullptr;
    const int id = constellationconfig->id;
    auto builtIn = StageLoader(StageType::Constellation, StageLoader::LoadMode::DEVELOPMENT).GetStage(id);
    auto saved = SaveHelper<::Stage>().LoadFromJsonFile2(SpecialStageWindow::SavedTableFile(id));
    // CreateBall adds to residueBallNum and doesn't reset it, so old counts must go first. If
    // neither table has a ball list, both stay 0.
    MaxBallNum = 0;
    residueBallNum = 0;
    if (saved && saved->BallList)
        CreateBall(*saved->BallList);
    else if (builtIn && builtIn->BallList)
        CreateBall(*builtIn->BallList);
    if (!table_transform) return;
    // A flat top view drawn in the window: a table of the physics world would meet the match's balls.
    engine::GameObject* table = engine::ui::CreateUIObject("Table", table_transform.Get(),
                                                           {30 * kPreviewScale, 15 * kPreviewScale}, {});
    auto* cloth = table->AddComponent<engine::ui::ShapeGraphic>();
    cloth->SetShape(engine::ui::ShapeGraphic::Shape::RoundedRect);
    cloth->SetCornerRadius(18);
    cloth->SetColor(engine::Color(0x0E / 255.0f, 0x6B / 255.0f, 0x3A / 255.0f, 1));
    cloth->SetBorderWidth(14);
    cloth->SetBorderColor(engine::Color(0x6B / 255.0f, 0x3E / 255.0f, 0x1E / 255.0f, 1));
    // The ball container is already a child of this transform, so the cloth is moved ahead of it
    // in the sibling order.
    table->transform()->SetAsFirstSibling();
    go_Table = table;
}

void SpecialStage::CreateBall(const std::vector<std::shared_ptr<Ball>>& balls) {
    if (ball_transform)
        for (int i = ball_transform->childCount() - 1; i >= 0; --i)
            engine::Destroy(ball_transform->GetChild(i)->gameObject());
    // One entry is taken off for the cue ball: 16 balls give 15 targets. The lower bound keeps an
    // empty list at 0 instead of -1.
    MaxBallNum = std::max(0, static_cast<int>(balls.size()) - 1);
    for (const auto& ball : balls) {
        if (!ball) continue;
        // Despite its name, this counts the numbered balls already in a pocket. With 15 targets
        // and 4 potted, UpdataUI shows 15 - 4 = 11 left.
        if (ball->IntoBag && ball->Number != 0) ++residueBallNum;
        if (!ball_transform || ball->IntoBag) continue;
        // The top view maps the table's X to the canvas x and its Z to the canvas y: a ball at X
        // 10, Z -5 is drawn at (260, -130).
        engine::GameObject* disc = engine::ui::CreateUIObject(
            "Ball_" + std::to_string(ball->Number), ball_transform.Get(), {kBallSize, kBallSize},
            {ball->Point.X() * kPreviewScale, ball->Point.Z() * kPreviewScale});
        auto* shape = disc->AddComponent<engine::ui::ShapeGraphic>();
        shape->SetShape(engine::ui::ShapeGraphic::Shape::Disc);
        // The cue ball is ivory; numbered balls take their pool colour.
        shape->SetColor(ball->Number == 0 ? engine::Color(1, 0.97f, 0.9f, 1)
                                          : MapArt::BallColor(ball->Number));
    }
}

void SpecialStage::UpdataUI() {
    if (!constellationconfig) return;
    const int id = constellationconfig->id;
    // A constellation that is already won shows 0 balls left and offers neither a challenge nor a
    // continue.
    if (UserDataMgr::GetRewardConstellList(id)) {
        if (residueBall_text)
            residueBall_text->SetText(engine::text::Format(LocalText("residueBall"), 0, MaxBallNum));
        if (video_btn) video_btn->gameObject()->SetActive(false);
        if (Chall_btn) Chall_btn->SetInteractable(false);
        return;
    }
    const bool started = UserDataMgr::GetConstellList(id);
    // Ids count from 1 and the list from 0. The cast turns an id of 0 into a huge index, which
    // fails the size test, so one comparison covers both ends.
    if (title_image && static_cast<size_t>(id - 1) < titleImage_list.size()) {
        title_image->SetSprite(titleImage_list[id - 1]);
        title_image->SetNativeSize();
    }
    if (residueBall_text)
        residueBall_text->SetText(
            engine::text::Format(LocalText("residueBall"), MaxBallNum - residueBallNum, MaxBallNum));
    if (video_btn) video_btn->gameObject()->SetActive(started);
    if (Chall_btn) Chall_btn->gameObject()->SetActive(true);
    if (btn_list.size() > 1 && btn_list[1] && btn_list[1]->transform()->childCount() > 0 &&
        image_list.size() > 1) {
        auto* icon = btn_list[1]->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
        if (icon) icon->SetSprite(image_list[started ? 0 : 1]);
        // Once started, the button's own face becomes fully transparent, which leaves its children
        // to be seen.
        if (started)
            if (auto* face = btn_list[1]->GetComponent<engine::ui::Image>()) face->SetColor({1, 1, 1, 0});
    }
}

// There are three ways out. With no restart refreshes left the popup just closes; with refreshes
// but no challenges left it offers the purchase window and stays open; otherwise it starts the
// stage and closes.
void SpecialStage::OnBtn_Challenge() {
    if (UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_restart) > 0) {
        if (UserDataMgr::GetNowChallengeCount() <= 0) {
            if (BuyGoldWindow::OpenNew()) EventMgr::Tigger(GameEvent::BuyConTime);
            return;
        }
        const int id = constellationconfig ? constellationconfig->id : 0;
        // Afresh: the challenge start must not pick up the saved table.
        UserDataMgr::SetConstellList(id, false);
        AnalyticsTools::Instance().OnEventFirstZodiac(std::to_string(id));
        AnalyticsTools::Instance().OnEventTotalzodiac(std::to_string(id));
        MapTools::ClickSound();
        Launch(constellationconfig);
    }
    Close();
}

// The row is taken by value, so moving it into the callback leaves the popup's own
// constellationconfig untouched.
void SpecialStage::Launch(std::shared_ptr<ConstellationConfig> row) {
    if (onChallengeEvent) onChallengeEvent(std::move(row));
    HideMapAndScene();
}

// Unlike OnBtn_Challenge, this doesn't clear the started flag, so the saved table can be resumed.
// With no challenges left the popup stays open.
void SpecialStage::OnConPlayAgain(const std::any&) {
    if (UserDataMgr::GetNowChallengeCount() <= 0) return;
    MapTools::ClickSound();
    Launch(constellationconfig);
    Close();
}

void SpecialStage::OnAdsAddTime(const std::any&) {
    Close();
}

void SpecialStage::OnBtn_addTime() {
    // The ad's reward depends on what the player lacks: at 0 challenges it is Time, and with at
    // least one left it is PlayerAgain.
    const AdsRewardType type =
        UserDataMgr::GetNowChallengeCount() <= 0 ? AdsRewardType::Time : AdsRewardType::PlayerAgain;
    AdsAddRewardWindow::OpenNew(static_cast<int>(type));
}

void SpecialStage::OnBtn_Close() {
    MapTools::ClickSound();
    Close();
}
