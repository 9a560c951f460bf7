/*
 * Builds the three editor palettes and routes their clicks. Each Create makes the container and
 * its frame, and Start fills it with items from MakeItem, which ties a button to a message name
 * and a number. A click goes from SampleItem to SendMessageUpwards, which climbs the parents until
 * a PaletteReceiver handles that name. The palettes therefore know nothing of the editor, but the
 * message strings here must match the receiver's handler keys exactly.
 */
#include "editor/palettes/SamplePalettes.h"

#include "data/config/LocalData_Table.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "match/GameCtl.h"
#include "stages/templates/StageArt.h"
#include "table/TableBuilder.h"
#include "table/TableCtl.h"
#include "ui/CueAndTableArt.h"
#include "ui/UITheme.h"

namespace {

const engine::Vector2 kBallItem{62, 62};
const engine::Vector2 kBallStrip{1040, 80};
const engine::Vector2 kTableItem{170, 84};
const engine::Vector2 kTableStrip{1040, 100};
const engine::Vector2 kObstacleItem{200, 120};
const engine::Vector2 kObstaclePanel{900, 700};
constexpr int kObstacleColumns = 4;

// A palette item under parent at position: a bare button carrying its message and value.
SampleItem* MakeItem(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                     engine::Vector2 position, const std::string& message, int value) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* item = go->AddComponent<SampleItem>();
    item->btn = button;
    item->message = message;
    item->value = value;
    button->onClick.AddListener(item, &SampleItem::OnClicked);
    return item;
}

// A strip of items centred in its container.
float StripX(size_t index, size_t count, float step) {
    // Offsets are symmetric about 0: 15 balls at a step of 66 run from -7 * 66 = -462 to 462.
    // Halving after the cast keeps the half step of an even count, so 4 items start at -1.5 steps.
    // The count must be at least 1, as it is in the loops that call this.
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * step;
}

}  // namespace

bool PaletteReceiver::SendMessageUpwards(engine::GameObject* from, std::string_view name, int value) {
    // A null sender makes the loop body never run, so it ends in the warning and false.
    for (engine::Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (auto* receiver : t->gameObject()->GetComponents<PaletteReceiver>()) {
            auto it = receiver->handlers.find(name);
            // A receiver without the name, or with an empty function under it, does not stop the
            // search; the climb goes on to the next one.
            if (it == receiver->handlers.end() || !it->second) continue;
            it->second(value);
            return true;
        }
    }
    engine::Log::Warningf("Nothing above {} takes the message {}", from ? from->name() : "nothing", name);
    return false;
}

void SampleItem::OnClicked() {
    PaletteReceiver::SendMessageUpwards(gameObject(), message, value);
}

SampleBallsContainer* SampleBallsContainer::Create(engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* go = engine::ui::CreateUIObject("SampleBallsContainer", parent, kBallStrip, position);
    UITheme::Panel("Back", go->transform(), kBallStrip, {});
    auto* palette = go->AddComponent<SampleBallsContainer>();
    palette->ballContainer =
        engine::ui::CreateUIObject("ballContainer", go->transform(), kBallStrip, {})->transform();
    return palette;
}

void SampleBallsContainer::Start() {
    constexpr int kBalls = 15;
    for (int number = 1; number <= kBalls; ++number) {
        SampleItem* item =
            MakeItem(ballContainer.Get(), "SampleBall" + std::to_string(number), kBallItem,
                     {StripX(number - 1, kBalls, kBallItem.x + 4), 0}, "OnSampleBallClicked", number);
        StageArt::DrawBall(item->transform(), number);
        auto* label = UITheme::Label("Number", item->transform(), kBallItem, {}, std::to_string(number), 30);
        // The label covers the whole item, so it is kept out of raycasts to leave the press to the
        // button.
        label->raycastTarget = false;
        items.push_back(item);
    }
}

SampleTableContainer* SampleTableContainer::Create(engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* go =
        engine::ui::CreateUIObject("SampleTableContainer", parent, kTableStrip, position);
    UITheme::Panel("Back", go->transform(), kTableStrip, {});
    auto* palette = go->AddComponent<SampleTableContainer>();
    palette->tableContainer =
        engine::ui::CreateUIObject("tableContainer", go->transform(), kTableStrip, {})->transform();
    return palette;
}

std::vector<int> SampleTableContainer::TableIDs() {
    std::vector<int> ids;
    for (int id = 1; id <= kLastTableID; ++id) {
        auto info = LocalData_Table::Instance().GetTableInfo(id);
        // A row alone is not enough: the table's template must be registered as well, or the
        // editor would offer a table that cannot be built.
        if (info && engine::Templates::IsRegistered(TableCtl::kTableFolder + info->tableCtrName))
            ids.push_back(id);
    }
    return ids;
}

void SampleTableContainer::Start() {
    const std::vector<int> ids = TableIDs();
    for (size_t i = 0; i < ids.size(); ++i) {
        SampleItem* item =
            MakeItem(tableContainer.Get(), "SampleTable" + std::to_string(ids[i]), kTableItem,
                     {StripX(i, ids.size(), kTableItem.x + 12), 0}, "OnSampleTableClicked", ids[i]);
        CueAndTableArt::MakeTableArt(item->transform(), kTableItem, {})->Show(ids[i]);
        auto* label = UITheme::Label("Number", item->transform(), kTableItem, {}, std::to_string(ids[i]), 44);
        label->raycastTarget = false;
        items.push_back(item);
    }
}

SampleObstacleContainer* SampleObstacleContainer::Create(engine::Transform* parent) {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SampleObstacleContainer", kObstaclePanel);
    frame.root->transform()->SetParent(parent, false);
    engine::ui::StretchToParent(engine::ui::RectOf(frame.root));
    auto* palette = frame.root->AddComponent<SampleObstacleContainer>();
    UITheme::Label("Title", frame.panel, {600, 80}, {0, kObstaclePanel.y / 2 - 70}, "障碍物", 56,
                   UITheme::Cyan);
    palette->root =
        engine::ui::CreateUIObject("root", frame.panel, {kObstaclePanel.x - 60, 500}, {0, -20})->transform();
    palette->_btnClose = UITheme::CloseButton(frame.panel, kObstaclePanel);
    palette->_btnClose->onClick.AddListener(palette, &SampleObstacleContainer::Hide);
    frame.root->SetActive(false);
    return palette;
}

std::vector<int> SampleObstacleContainer::ObstacleOrder(int maxCount) {
    // With the default maxCount of 116 this gives 128, 135, then 75 to 116, then 1 to 74: 118
    // different types. The limit does not touch the two leading types or the last 74, and 128 is
    // skipped in the loop because it already leads the list.
    std::vector<int> order{128, 135};
    for (int type = 75; type <= maxCount; ++type)
        if (type != 128) order.push_back(type);
    for (int type = 1; type <= 74; ++type)
        order.push_back(type);
    return order;
}

std::vector<int> SampleObstacleContainer::BuildableObstacles(int maxCount) {
    std::vector<int> types;
    // Filtering keeps the order, so the palette shows the same sequence without the types that
    // have no template.
    for (int type : ObstacleOrder(maxCount))
        if (engine::Templates::IsRegistered(TableBuilder::kObstacleFolder + std::to_string(type)))
            types.push_back(type);
    return types;
}

void SampleObstacleContainer::Start() {
    GameCtl* game = GameCtl::Instance();
    // Without a current stage the palette logs the error and stays empty.
    if (!game || !game->Stage) {
        engine::Log::Error("当前关卡Stage为空！！！");
        return;
    }
    const std::vector<int> types = BuildableObstacles(maxCount);
    // Centres the four columns: the step is 200 + 10 = 210, so they stand at -315, -105, 105 and
    // 315.
    const float left = -(kObstacleColumns - 1) * (kObstacleItem.x + 10) / 2;
    for (size_t i = 0; i < types.size(); ++i) {
        // Items fill row by row, each row 130 below the last. Index 5 is column 1 of row 1, at x
        // -105 and y 190 - 130 = 60.
        const engine::Vector2 at{left + static_cast<float>(i % kObstacleColumns) * (kObstacleItem.x + 10),
                                 190 - static_cast<float>(i / kObstacleColumns) * (kObstacleItem.y + 10)};
        SampleItem* item = MakeItem(root.Get(), "SampleObstacle" + std::to_string(types[i]), kObstacleItem,
                                    at, "OnSampleObstacleClicked", types[i]);
        UITheme::Panel("Back", item->transform(), kObstacleItem, {}, UITheme::Grey);
        auto* label =
            UITheme::Label("Number", item->transform(), kObstacleItem, {}, std::to_string(types[i]), 56);
        label->raycastTarget = false;
        items.push_back(item);
    }
}

void SampleObstacleContainer::Hide() {
    gameObject()->SetActive(false);
}
