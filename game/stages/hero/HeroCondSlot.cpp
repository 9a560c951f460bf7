/*
 * Draws a condition as a row of text pieces and pictures, and sends a star to it on completion.
 * Init picks the drawing: UpdateUI for a hero condition, NormalThreeStarUpdateUI for a task
 * string. Both clear the old items, add new ones through AddText and AddPicture, which record them
 * in goList, and then rebuild the layout. While the row is enabled it also listens for
 * HeroCondComplete and compares the finished condition with its own copy before it starts the
 * flight.
 */
#include "stages/hero/HeroCondSlot.h"

#include <optional>

#include "core/EventMgr.h"
#include "core/GameEvent.h"
#include "core/TextParse.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/templates/StageArt.h"
#include "stages/windows/stageTaskSlot.h"
#include "table/BagCtl.h"
#include "ui/EffectMgr.h"
#include "ui/ItemArt.h"
#include "ui/UITools.h"

namespace {

// Every marker on a line of its own, so that splitting at line breaks isolates them.
std::string IsolateMarkers(std::string text) {
    // "Pot #BALL now" becomes "Pot ", "#BALL" and " now" on three lines. Spaces around a marker
    // stay with the text pieces.
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool matched = false;
        for (std::string_view marker : {HeroCondSlot::kBallMarker, HeroCondSlot::kBagMarker}) {
            // Near the end of the text compare sees fewer characters than the marker has, so a
            // cut-off marker such as "#BA" stays plain text.
            if (text.compare(i, marker.size(), marker) == 0) {
                out += '\n';
                out += marker;
                out += '\n';
                i += marker.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += text[i++];
    }
    return out;
}

// An index past the end gives null instead of a read out of range. A negative number cast to
// size_t by the caller turns into a huge index and ends up here as well.
template <typename T>
T SpriteAt(const std::vector<T>& sprites, size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

// The result is also null when the template carries no HeroCondSlot, so callers check it before
// they call Init.
HeroCondSlot* HeroCondSlot::MakeRow(const engine::GameObject* rowTemplate, engine::Transform* container,
                                    float scale) {
    if (!rowTemplate || !container) return nullptr;
    engine::GameObject* row = engine::Instantiate(rowTemplate, container);
    row->SetActive(true);
    row->transform()->SetLocalScale(engine::Vector3::one * scale);
    return row->GetComponent<HeroCondSlot>();
}

std::vector<HeroCondSlot*> HeroCondSlot::FillRows(const engine::GameObject* rowTemplate,
                                                  engine::Transform* container,
                                                  const std::vector<HeroStageSingleCond>& conditions,
                                                  float scale) {
    std::vector<HeroCondSlot*> rows;
    for (const auto& cond : conditions) {
        if (HeroCondSlot* row = MakeRow(rowTemplate, container, scale)) {
            row->Init(StageType::Hero, cond, "");
            rows.push_back(row);
        }
    }
    // The rebuild waits until the rows have their content, since their sizes depend on the items
    // inside them.
    if (auto* rect = container ? container->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    return rows;
}

void HeroCondSlot::OnEnable() {
    EventMgr::Add(GameEvent::HeroCondComplete, this, &HeroCondSlot::OnHeroCondComplete);
}

void HeroCondSlot::OnDisable() {
    EventMgr::Remove(GameEvent::HeroCondComplete, this, &HeroCondSlot::OnHeroCondComplete);
}

// The two drawings use different arguments: msg is ignored for a hero row, and cond for a
// three-star row, whose singleCond stays as it was. A row that never held a condition therefore
// ignores HeroCondComplete.
void HeroCondSlot::Init(StageType type, const HeroStageSingleCond& cond, const std::string& msg) {
    if (type == StageType::Hero) {
        singleCond = cond;
        UpdateUI();
    } else if (type == StageType::NormalThreeStar) {
        NormalThreeStarUpdateUI(msg);
    }
}

void HeroCondSlot::UpdateUI() {
    // Without a state image the whole row stays undrawn, its text included.
    if (!stateImage || !singleCond) return;
    // The state serves as index into both arrays. A state outside 0 to 2 clears the sprite and
    // leaves the shape's colour unchanged.
    const auto state = static_cast<size_t>(singleCond->State);
    stateImage->SetSprite(state < stateSprites.size() ? stateSprites[state] : nullptr);
    if (stateShape && state < stateColors.size()) stateShape->SetColor(stateColors[state]);
    ClearItems();
    const std::string text = LocalData_Stage::GetHeroCondInfo(*singleCond).value_or("");
    // Counts the pocket markers met so far, because the n-th marker in the text stands for the
    // n-th entry of BagTypeList.
    size_t nextBag = 0;
    // Kept in a named local so that the text outlives the loop, which handles its pieces as string
    // views.
    const std::string isolated = IsolateMarkers(text);
    for (std::string_view piece : SplitText(isolated, '\n')) {
        if (piece == kBallMarker) {
            engine::GameObject* item = AddPicture(
                ballItem.Get(), SpriteAt(ballSprites, static_cast<size_t>(singleCond->BallNumber)));
            // DrawnInstead is false for a null item, so a missing ball template never reaches
            // item->transform().
            if (DrawnInstead(item)) StageArt::DrawBall(item->transform(), singleCond->BallNumber);
        } else if (piece == kBagMarker) {
            const auto& bags = singleCond->BagTypeList;
            // With two pockets in the list, a third marker finds nextBag at 2 and gets no pocket:
            // its item is added with a null sprite and nothing is drawn over it.
            const std::optional<BagType> bag =
                nextBag < bags.size() ? std::optional<BagType>(bags[nextBag]) : std::nullopt;
            ++nextBag;
            engine::GameObject* item =
                AddPicture(bagItem.Get(), bag ? SpriteAt(bagSprites, static_cast<size_t>(*bag)) : nullptr);
            if (bag && DrawnInstead(item)) StageArt::DrawTable(item->transform(), bag);
        } else {
            AddText(std::string(piece));
        }
    }
    RebuildLayout();
}

void HeroCondSlot::NormalThreeStarUpdateUI(const std::string& task) {
    ClearItems();
    // The task is a comma-separated code. "1" alone asks for a cleared table and "3" alone for all
    // combos. With two parts the first is not looked at and the second goes into the lives text,
    // so "2,4" shows 4. Other forms log an error and leave the row empty.
    const auto parts = SplitText(task, ',');
    if (parts.size() == 1 && parts[0] == "1") {
        AddText(stageTaskSlot::kClearTable);
    } else if (parts.size() == 1 && parts[0] == "3") {
        AddText(stageTaskSlot::kAllCombo);
    } else if (parts.size() == 2) {
        AddText(engine::text::Format(stageTaskSlot::kLivesLeft, std::string(parts[1])));
    } else {
        engine::Log::Error("普通三星关卡条件有误！！！");
    }
    RebuildLayout();
}

void HeroCondSlot::ClearItems() {
    // The items go at once rather than later, so that the rebuild after the new ones are added
    // does not count the old. References whose object is already gone are skipped.
    for (auto& item : goList)
        if (item) engine::DestroyImmediate(item.Get());
    goList.clear();
}

void HeroCondSlot::AddText(const std::string& text) {
    if (!textItem || !itemContainer) return;
    engine::GameObject* item = engine::Instantiate(textItem.Get(), itemContainer.Get());
    item->SetActive(true);
    if (auto* label = item->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
    // Recording the item in goList is what lets the next ClearItems remove it.
    goList.emplace_back(item);
}

engine::GameObject* HeroCondSlot::AddPicture(const engine::GameObject* itemTemplate,
                                             const std::shared_ptr<engine::Sprite>& sprite) {
    if (!itemTemplate || !itemContainer) return nullptr;
    engine::GameObject* item = engine::Instantiate(itemTemplate, itemContainer.Get());
    item->SetActive(true);
    // A null sprite is set as well, replacing whatever picture the template's image came with.
    if (auto* image = item->GetComponentInChildren<engine::ui::Image>(true)) image->SetSprite(sprite);
    goList.emplace_back(item);
    return item;
}

bool HeroCondSlot::DrawnInstead(engine::GameObject* item) {
    auto* image = item ? item->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
    return image && !ItemArt::ShowsOwnPicture(image);
}

void HeroCondSlot::RebuildLayout() {
    if (auto* rect = itemContainer ? itemContainer->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void HeroCondSlot::OnHeroCondComplete(const std::any& argument) {
    // The pointer form of any_cast gives null for an event argument of another type, where the
    // reference form would throw.
    const auto* payload = std::any_cast<CondCompleteParameter>(&argument);
    if (!payload || !payload->BagCtl || !payload->Cond || !singleCond) return;
    const HeroStageSingleCond& done = *payload->Cond;
    // The state is left out of the comparison on purpose of matching: this row's copy may still
    // hold the state from when it was drawn, while the finished condition has moved on.
    if (done.CondType != singleCond->CondType || done.SubType != singleCond->SubType ||
        done.BallNumber != singleCond->BallNumber)
        return;
    EffectMgr* effects = EffectMgr::Instance();
    engine::GameObject* star = effects ? effects->CreateUIEffect(std::string(kStarEffect)) : nullptr;
    if (!star) return;
    auto* rect = star->GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 from = UITools::WorldToScreenPoint(payload->BagCtl->transform()->position());
    // The pocket lies in the world and the star in the UI, so the start point is converted to
    // screen coordinates. The star keeps its own depth here.
    star->transform()->SetPosition({from.x, from.y, star->transform()->position().z});
    // Flattens the star to depth 0 within its parent while keeping the anchored x and y just
    // reached.
    if (rect) rect->SetAnchoredPosition3D({rect->anchoredPosition().x, rect->anchoredPosition().y, 0});
    engine::Ref<engine::GameObject> flying(star);
    // Without a state image the star flies to where it already is, so the finish event still comes
    // after the full flight time.
    const engine::Vector3 to =
        stateImage ? stateImage->transform()->position() : star->transform()->position();
    // InQuint starts slowly and speeds up towards the row: halfway through the time the star has
    // covered about 3 percent of the way (0.5 to the fifth power).
    engine::TweenMove(star->transform(), to, kStarFlightTime)
        ->SetEase(engine::Ease::InQuint)
        ->OnComplete([flying] {
            // The finish is announced on arrival, and the star stays for kStarLinger more. The
            // captured Ref is checked because the star may have been destroyed during the flight.
            EventMgr::Tigger(GameEvent::HeroCondStarFinish);
            if (flying) engine::Destroy(flying.Get(), kStarLinger);
        });
}
