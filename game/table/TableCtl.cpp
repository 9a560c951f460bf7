/*
 * Builds the stage's table model under this controller and the room inside fieldContainer, and
 * rebuilds either one when its event arrives. Enabling subscribes first and then builds both, so a
 * table or room chosen while the controller was disabled is picked up at that point. Model and
 * background follow the stage in TableMatchState, while room and camera follow the player's data.
 * Disabling clears the room but leaves the model standing until the next build replaces it.
 */
#include "table/TableCtl.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Table.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "table/BagCtl.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"

using engine::GameObject;

namespace {

size_t BackgroundIndex(StageType type) {
    switch (type) {
        case StageType::Constellation:
            return 1;
        case StageType::AI:
            return 2;
        case StageType::RewardStage:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

void TableCtl::Awake() {
    TablePhysics::Apply();
}

void TableCtl::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetTable, this, &TableCtl::OnSetTable);
    EventMgr::Add(GameEvent::PO_SetField, this, &TableCtl::OnSetField);
    UpdateTable();
    UpdateField();
    SetCamera();
}

void TableCtl::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetTable, this, &TableCtl::OnSetTable);
    EventMgr::Remove(GameEvent::PO_SetField, this, &TableCtl::OnSetField);
    ClearField();
}

std::string TableCtl::TableModelPath() {
    const ::Stage* stage = TableMatchState::Get().GetStage();
    if (!stage) return std::string(kTableFolder) + "table1";
    if (stage->Type == StageType::Special) return std::string(kTableFolder) + "table5";
    auto info = LocalData_Table::Instance().GetTableInfo(stage->TableID);
    if (!info) {
        engine::Log::Errorf("Table {} of stage {} has no table row; the table has no model", stage->TableID,
                            stage->StageID);
        // The empty path makes UpdateTable skip loading, after the old model has already been
        // destroyed.
        return {};
    }
    return kTableFolder + info->tableName;
}

void TableCtl::UpdateTable() {
    if (go_Table) engine::Destroy(go_Table.Get());
    // Reset before loading, so a path that yields no template leaves null here and not a reference
    // to the destroyed model.
    go_Table = nullptr;
    if (std::string path = TableModelPath(); !path.empty()) {
        if (auto source = engine::Resources::Load<GameObject>(path))
            go_Table = engine::Instantiate(source.get(), transform());
    }
    if (const ::Stage* stage = TableMatchState::Get().GetStage(); stage && BG) {
        const size_t index = BackgroundIndex(stage->Type);
        // A list shorter than the index keeps the sprite already shown.
        if (index < bg_list.size()) BG->sprite = bg_list[index];
    }
    if (go_taini) engine::Destroy(go_taini.Get());
}

void TableCtl::ClearField() {
    if (!fieldContainer) return;
    for (engine::Transform* child : fieldContainer->children())
        engine::Destroy(child->gameObject());
}

void TableCtl::UpdateField() {
    // Cleared before the checks, so missing player data or a missing template leaves the container
    // empty.
    ClearField();
    const auto& player = UserDataMgr::PlayerData();
    if (!player || !fieldContainer) return;
    auto source = engine::Resources::Load<GameObject>(kFieldFolder + std::to_string(player->NowFieldID));
    if (!source) return;
    GameObject* field = engine::Instantiate(source.get(), fieldContainer.Get());
    field->transform()->SetLocalPosition(engine::Vector3::zero);
}

void TableCtl::SetCamera() {
    if (!camera_obj) return;
    const auto& player = UserDataMgr::PlayerData();
    // The camera is also on without player data; a set ResetGame turns it off.
    camera_obj->SetActive(!player || !player->ResetGame);
}

BagCtl* TableCtl::GetBag(BagType type) const {
    for (const auto& bag : bags)
        if (bag && bag->bagType == type) return bag.Get();
    return nullptr;
}
