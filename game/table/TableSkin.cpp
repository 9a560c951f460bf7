/*
 * Chooses materials for the wood, metal, cloth and cushion renderers when enabled and again on
 * each cloth event. UpdateSkin takes the first case that applies: a pending special stage,
 * gambling, or the player's equipped table and cloth. The setters load one material per path and
 * share it among the renderers of their group.
 */
#include "table/TableSkin.h"

#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "stages/config/LocalData_Constellation.h"

namespace {

std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
    return engine::Resources::Load<engine::Material>(path);
}

}  // namespace

void TableSkin::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetTaini, this, &TableSkin::OnSetTaini);
    UpdateSkin();
}

void TableSkin::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetTaini, this, &TableSkin::OnSetTaini);
}

void TableSkin::UpdateSkin() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    if (player->IsOpenSpecialStage) {
        auto row =
            LocalData_Constellation::Instance().GetConstellationListConfig(player->NowConstellationSatageID);
        if (row) SetCloth(kTainiFolder + row->taini);
        // Cleared even when no row was found, so the next update moves on to the cases below. Wood
        // and metal are not touched in this case.
        player->IsOpenSpecialStage = false;
        return;
    }
    if (player->IsOpenGambling) {
        SetWood(std::string(kEdgeFolder) + "1");
        SetMetal(std::string(kCornerFolder) + "1");
        SetCloth(std::string(kTainiFolder) + "taini1");
        return;
    }
    // Table 3, for example, looks up item 10202.
    auto item = LocalData_Item::Instance().GetGameItemConfig(player->NowTableID + kTableItemOffset);
    std::vector<std::string_view> parts =
        item ? SplitText(item->Value, ',') : std::vector<std::string_view>{};
    // A Value of "2,4,1" gives edge_2 and corner_4. The third part is not used here, but a Value
    // with fewer than three is handled like a missing item.
    if (parts.size() >= 3) {
        SetWood(kEdgeFolder + std::string(parts[0]));
        SetMetal(kCornerFolder + std::string(parts[1]));
    } else {
        engine::Log::Warningf("Table {} has no skin item (item {}); the cushions keep their materials",
                              player->NowTableID, player->NowTableID + kTableItemOffset);
    }
    // The cloth does not depend on the table item, so it is set in both branches.
    SetCloth(kTainiFolder + std::string("taini") + std::to_string(player->NowTainiID));
}

void TableSkin::SetWood(const std::string& path) {
    auto material = LoadMaterial(path);
    for (const auto& renderer : wood)
        if (renderer) renderer->SetSharedMaterial(material);
}

void TableSkin::SetMetal(const std::string& path) {
    auto material = LoadMaterial(path);
    for (const auto& renderer : metal)
        if (renderer) renderer->SetSharedMaterial(material);
}

void TableSkin::SetCloth(const std::string& path) {
    auto material = LoadMaterial(path);
    if (taini) taini->SetSharedMaterial(material);
    std::shared_ptr<engine::Material> rubber;
    if (material) {
        // Darkening a copy leaves the loaded cloth material unchanged. A red of 0.5 becomes 0.35
        // on the rubber, while alpha stays the same.
        rubber = std::make_shared<engine::Material>(*material);
        rubber->SetName(material->name() + " cushion");
        const engine::Color c = material->color();
        rubber->SetColor(engine::Color(c.r * kCushionShade, c.g * kCushionShade, c.b * kCushionShade, c.a));
    }
    for (const auto& renderer : cushion)
        if (renderer) renderer->SetSharedMaterial(rubber);
}
