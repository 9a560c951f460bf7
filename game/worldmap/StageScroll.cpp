/*
 * Runs a vertical drum of stage rows and a strip of three cities, which steer each other. Scroll
 * works out the centred list index from the content's position, shows the rows around it and
 * passes the row's city to the strip; a swipe on the strip changes the city and sends the drum to
 * that city's first stage through Goto. While a Goto tween runs, tw_Scroll is set and Scroll
 * leaves the strip alone, so passing rows do not overwrite the chosen city. Rows far from the
 * centre hide themselves, and the scroller brings them back.
 */
#include "worldmap/StageScroll.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "map/MapTools.h"
#include "map/config/LocalData_Map.h"
#include "ui/ItemArt.h"
#include "ui/ResMgr.h"
#include "ui/UITheme.h"

namespace {

std::shared_ptr<City> CityOf(int stageID) {
    return LocalData_Map::Instance().GetStageFromCity(stageID);
}

int NormalCount(const StageLoader& loader) {
    return loader.GetStagesTotalCount();
}

}  // namespace

// ---- rows

void OW_StageSlot::Init(int stageID, OW_StageScroll& scroll) {
    stageScroll = &scroll;
    container = scroll.container;
    StageID = stageID;
    auto city = CityOf(stageID);
    if (text_name) text_name->SetText(engine::text::Format("{0} - {1}", city ? city->Name : "", stageID));
    // Comes last, because enabling the row leads to OnEnable, which picks the cup by StageID.
    Show();
}

void OW_StageSlot::OnEnable() {
    if (!ui_cup) return;
    // Progress is a stage number: at progress 7, stages 1 to 7 count as won. The cup looks repeat,
    // so with five sprites stage 7 takes entry (7 - 1) % 5 = 1, the second.
    const bool won = MapTools::NormalStageProgress() >= StageID;
    if (!won || cupSpriteList.empty())
        ui_cup->SetSprite(noneCupSprite);
    else
        ui_cup->SetSprite(
            cupSpriteList[static_cast<size_t>((StageID - 1) % static_cast<int>(cupSpriteList.size()))]);
    ui_cup->SetNativeSize();
    ItemArt::ShowsOwnPicture(ui_cup.Get());
    if (cupArt) cupArt->SetColor(won ? UITheme::Gold : engine::Color{0.35f, 0.4f, 0.5f, 0.6f});
}

void OW_StageSlot::Update() {
    if (!rect || !container) return;
    // Rows further down have a smaller y, hence the negative divisor. A row y and content y that
    // add up to -780 give (-780 + 500) / -140 = 2: two rows below, at scale 1 - 0.15 * 2 = 0.7.
    index = (rect->anchoredPosition().y + container->anchoredPosition().y + OW_StageScroll::kCentreOffset) /
            -OW_StageScroll::kRowHeight;
    transform()->SetLocalScale(engine::Vector3::one * (1 - kShrinkPerRow * std::abs(index)));
    if (std::abs(index) > kOffDistance) Hide();
}

// ---- the scroller

float OW_StageScroll::AlphaAt(int offset) {
    static constexpr std::array<float, 10> alphas = {0, 0.01f, 0.05f, 0.1f, 1, 0.1f, 0.05f, 0.01f, 0, 0};
    // The table begins at offset -4, so offset 0 reads entry 4, the opaque one, and offsets -1 and
    // 1 read 0.1.
    if (offset < -4 || offset > 5) return 0;
    return alphas[static_cast<size_t>(offset + 4)];
}

void OW_StageScroll::Awake() {
    loader = StageLoader(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT);
    if (!slotTemplate || !container) return;
    const int count = NormalCount(loader);
    std::vector<int> skipped;
    // A skipped id leaves no gap in slotList, so from there on the list index is no longer the id
    // minus 1. Given a stage id, search by StageID as Goto does; GetSlot takes a list index.
    for (int id = 1; id <= count; ++id) {
        // A row needs its stage and the city that holds it.
        if (!loader.GetStage(id) || !CityOf(id)) {
            skipped.push_back(id);
            continue;
        }
        engine::GameObject* go = engine::Instantiate(slotTemplate.Get(), container.Get());
        auto* slot = go->GetComponent<OW_StageSlot>();
        if (!slot) continue;
        slot->Init(id, *this);
        slotList.emplace_back(slot);
    }
    if (!skipped.empty())
        engine::Log::Warning("OW_StageScroll: no row for " + std::to_string(skipped.size()) +
                             " stage ids without a normal stage or a city, from " +
                             std::to_string(skipped.front()));
}

void OW_StageScroll::OnEnable() {
    // At progress 10 the content is 10 * 140 + 1000 = 2400 high. In a view 1000 high it can scroll
    // by 1400, ten rows, which ends at list index 10, the stage after the last one won.
    if (container)
        container->SetSizeDelta(
            {0, static_cast<float>(MapTools::NormalStageProgress()) * kRowHeight + kExtraHeight});
    // The wait leaves the layout group time to place the rows before it is switched off and Goto
    // reads their positions.
    StartCoroutine(HideCompleteLater());
    CheckSlot();
}

engine::Routine OW_StageScroll::HideCompleteLater() {
    co_await engine::WaitForSeconds(kHideCompleteDelay);
    HideComplete();
}

void OW_StageScroll::HideComplete() {
    // With the layout off, rows that hide themselves cannot make the column close up and shift the
    // others.
    if (container)
        if (auto* layout = container->GetComponent<engine::ui::VerticalLayoutGroup>())
            layout->SetEnabled(false);
    Goto(MapTools::NormalStageProgress() + 1);
}

void OW_StageScroll::Goto(int stageID) {
    OW_StageSlot* row = nullptr;
    for (const auto& slot : slotList)
        if (slot && slot->StageID == stageID) row = slot.Get();
    // An id without a row, such as the one after the last stage, leaves the drum where it is.
    if (!row || !row->rect || !container) return;
    // Completing the running tween clears tw_Scroll through its end action.
    if (engine::TweenerPtr running = tw_Scroll) {
        // The local pointer is still set for Kill after the end action has cleared the member.
        running->Complete();
        running->Kill();
    }
    // A row at y -850 gives |-850 + 570| = 280, which Scroll later reads as 280 / 140 = index 2.
    const float target = std::abs(row->rect->anchoredPosition().y + kCentreTarget);
    // The tween can outlast this object, so its end action tests a Ref first.
    engine::Ref<OW_StageScroll> self(this);
    tw_Scroll = engine::TweenAnchorPosY(container.Get(), target, kGotoTime);
    tw_Scroll->OnComplete([self] {
        if (self) self->tw_Scroll = nullptr;
    });
}

void OW_StageScroll::Scroll(engine::Vector2) {
    if (!container) return;
    // Rounds toward zero to whole rows: 300 / 140 gives 2. The position comes from the content,
    // not from the event's value.
    const int i = static_cast<int>(container->anchoredPosition().y) / static_cast<int>(kRowHeight);
    if (i != index) {
        index = i;
        if (OW_StageSlot* row = GetSlot(i)) {
            auto city = CityOf(row->StageID);
            if (!tw_Scroll && cityGroup && city) cityGroup->SetCity(city);
            auto country = LocalData_Map::Instance().GetStageFromCountry(row->StageID);
            if (overviewWindow && country) {
                overviewWindow->SetCountry(*country);
                // The drawn picture takes the country's colour.
                if (engine::Transform* art = overviewWindow->img_country
                                                 ? overviewWindow->img_country->transform()->Find("Art")
                                                 : nullptr)
                    if (auto* disc = art->GetComponent<engine::ui::Graphic>())
                        disc->SetColor(UITheme::PaletteOf(country->ID));
            }
        }
        CheckSlot();
    }
    // Stands outside the index check, so movement within one row also hides the cup and restarts
    // the wait.
    if (go_cup) go_cup->SetActive(false);
    isPlayerCupAnimation = false;
    scrollStopTime = 0;
}

void OW_StageScroll::CheckSlot() {
    for (int i = index - kShownRows; i <= index + kShownRows; ++i)
        if (OW_StageSlot* row = GetSlot(i)) row->Show();
}

OW_StageSlot* OW_StageScroll::GetSlot(int listIndex) const {
    if (listIndex < 0 || listIndex >= static_cast<int>(slotList.size())) return nullptr;
    return slotList[static_cast<size_t>(listIndex)].Get();
}

void OW_StageScroll::Update() {
    for (int offset = -4; offset <= 5; ++offset)
        if (OW_StageSlot* row = GetSlot(index + offset); row && row->cg) row->cg->SetAlpha(AlphaAt(offset));
    // The flag is set once the cup is up and cleared by Scroll, so the animation is not started
    // again on the next frame.
    if (MapTools::NormalStageProgress() <= 0 || isPlayerCupAnimation) return;
    scrollStopTime += engine::Time::deltaTime();
    if (scrollStopTime < scrollStopInterval) return;
    if (go_cup) go_cup->SetActive(true);
    // The looks number 1 to 5 and repeat: index 6 gives 6 % 5 + 1 = 2.
    if (animator_cup) animator_cup->SetInteger("combo", index % 5 + 1);
    isPlayerCupAnimation = true;
}

// ---- the city strip

void OW_CityGroup::Awake() {
    stageLoader = StageLoader(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT);
}

void OW_CityGroup::OnEnable() {
    city = CityOf(MapTools::NormalStageProgress() + 1);
    // Without a current city both neighbours are null too, and Draw hides the three images.
    previousCity = city ? CityOf(city->GetMinStageID() - 1) : nullptr;
    nextCity = city ? CityOf(city->GetMaxStageID() + 1) : nullptr;
    Draw(true);
}

void OW_CityGroup::Draw(bool centre) {
    auto draw = [](engine::ui::Image* image, engine::ui::Text* text, const std::shared_ptr<City>& c) {
        if (!image) return;
        image->gameObject()->SetActive(c != nullptr);
        if (!c) return;
        ResMgr* res = ResMgr::Instance();
        image->SetSprite(res ? res->LoadCityIcon(c->ID) : nullptr);
        ItemArt::ShowsOwnPicture(image);
        if (text) text->SetText(c->Name);
    };
    draw(img_city.Get(), text_city.Get(), city);
    draw(img_previousCity.Get(), text_previousCity.Get(), previousCity);
    draw(img_nextCity.Get(), text_nextCity.Get(), nextCity);
    if (centre && city && stageScroll) stageScroll->Goto(city->GetMinStageID());
}

void OW_CityGroup::SetCity(std::shared_ptr<City> c) {
    if (!c || c == city) return;
    city = std::move(c);
    previousCity = CityOf(city->GetMinStageID() - 1);
    nextCity = CityOf(city->GetMaxStageID() + 1);
    // The drum's own scrolling leads here, so it must not be centred: Draw(true) would pull it
    // back to the city's first stage.
    Draw(false);
}

void OW_CityGroup::Swipe(float deltaY) {
    if (deltaY > 0)
        Next();
    else if (deltaY < 0)
        Previous();
}

void OW_CityGroup::Previous() {
    // One swipe can deliver many drag events; isAnimation lets a single step through until the
    // move has ended.
    if (isAnimation || !city) return;
    auto before = CityOf(city->GetMinStageID() - 1);
    if (!before) return;
    nextCity = city;
    city = before;
    previousCity = CityOf(city->GetMinStageID() - 1);
    Draw(true);
    Animate(50, 30, false);
}

void OW_CityGroup::Next() {
    if (isAnimation || !city) return;
    auto after = CityOf(city->GetMaxStageID() + 1);
    // The next city opens when progress reaches its first stage number: a city that begins at
    // stage 11 needs progress 11.
    if (!after || NormalCount(stageLoader) < after->GetMinStageID() ||
        MapTools::NormalStageProgress() < after->GetMinStageID())
        return;
    previousCity = city;
    city = after;
    nextCity = CityOf(city->GetMaxStageID() + 1);
    Draw(true);
    Animate(-50, -30, true);
}

void OW_CityGroup::Animate(float currentY, float sideY, bool forward) {
    // Draw has already put the new cities into the images, so the images start displaced, with the
    // look of the place they came from, and settle at y 0.
    isAnimation = true;
    struct Look {
        engine::ui::Image* image;
        float alphaFrom, alphaTo, scaleFrom, scaleTo, y;
    };
    // The side the strip moves away from fades out to the side look; the side it comes from fades in.
    const Look looks[3] = {
        {img_city.Get(), 0.15f, 1, 0.9f, 1, currentY},
        {img_previousCity.Get(), forward ? 0.3f : 0.0f, 0.15f, forward ? 1.0f : 0.5f, 0.8f, sideY},
        {img_nextCity.Get(), forward ? 0.0f : 0.3f, 0.15f, forward ? 0.5f : 1.0f, 0.8f, sideY},
    };
    engine::Ref<OW_CityGroup> self(this);
    for (size_t i = 0; i < 3; ++i) {
        const Look& look = looks[i];
        if (!look.image) continue;
        auto* group = look.image->GetComponent<engine::ui::CanvasGroup>();
        auto* rect = look.image->rectTransform();
        if (group) group->SetAlpha(look.alphaFrom);
        look.image->transform()->SetLocalScale(engine::Vector3::one * look.scaleFrom);
        rect->SetAnchoredPosition({0, look.y});
        if (group) engine::TweenFade(group, look.alphaTo, kMoveTime)->SetEase(engine::Ease::Linear);
        engine::TweenAnchorPosY(rect, 0, kMoveTime)->SetEase(engine::Ease::Linear);
        auto scale = engine::TweenScale(look.image->transform(), look.scaleTo, kMoveTime)
                         ->SetEase(engine::Ease::Linear);
        // Timed by the current city's image, which is always shown (the side images may be hidden).
        if (i == 0)
            scale->OnComplete([self] {
                if (self) self->isAnimation = false;
            });
    }
    // Without the centre image no end action is attached, and the flag would block further swipes.
    if (!img_city) isAnimation = false;
}
