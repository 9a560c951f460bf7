/*
 * Turns a level uid into a view in three steps: find the level's row, map the row's type to a
 * template, and instantiate that template under the parent. The uid and pictures are set here;
 * position and model node are left to the caller. Each failing step logs its own error and returns
 * null.
 */
#include "map/nodes/NodesViewFactory.h"

#include "core/TextParse.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/model/TableRows.h"
#include "map/nodes/NodeCtrl.h"
#include "map/templates/MapTemplatePaths.h"
#include "ui/SpriteAtlas.h"

namespace {

// How one type is built: its template path, whether uid is rewritten from the row's id as a
// number, and whether it gets pictures.
struct ViewKind {
    const std::string* path;
    bool idAsUid;
    bool sprites;
};

// Types count from 1 and the table from 0, so type 6 reads kinds[5], the three-star node. The
// order of the entries is therefore part of the data format. Types outside 1 to 6, including the 0
// used for an unreadable type, give null.
const ViewKind* KindOf(int type) {
    static const ViewKind kinds[] = {
        {&MapTemplatePaths::StageNode, false, true}, {&MapTemplatePaths::TreasureNode, false, false},
        {&MapTemplatePaths::BossNode, false, false}, {&MapTemplatePaths::RewardStageNode, false, false},
        {&MapTemplatePaths::AINode, true, false},    {&MapTemplatePaths::NormalStarNode, true, true},
    };
    return type >= 1 && type <= 6 ? &kinds[type - 1] : nullptr;
}

// The node's four pictures (icon, icon + "1", "2", "3"); a picture the resources lack is null.
std::vector<std::shared_ptr<engine::Sprite>> NodeSprites(const std::string& icon) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const char* suffix : {"", "1", "2", "3"})
        sprites.push_back(LoadSpriteIfPresent(icon + suffix));
    return sprites;
}

}  // namespace

NodeCtrl* NodesViewFactory::CreateNodeCtrl(const std::string& uid, engine::Transform* parent) {
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_LEVELS, "root",
                                                                  "levels", "id");
    std::optional<engine::Json> row;
    TableRows::ForEach(*table, [&](const engine::Json& r) {
        // The first row with the id wins; later duplicates are ignored.
        if (!row && TableRows::Cell(r, "id") == uid) row = r;
    });
    if (!row) {
        engine::Log::Errorf("Node view {}: {} has no row for it", uid, GameConfigPath::JSONFILE_LEVELS);
        return nullptr;
    }
    const int type = ParseInt32(TableRows::Cell(*row, "type")).value_or(0);
    const ViewKind* kind = KindOf(type);
    if (!kind) {
        engine::Log::Errorf("Node view {}: type {} has no view", uid, type);
        return nullptr;
    }
    auto found = engine::Resources::Load<engine::GameObject>(*kind->path);
    if (!found) {
        engine::Log::Errorf("Node view {}: no template {}", uid, *kind->path);
        return nullptr;
    }
    engine::GameObject* view = engine::Instantiate(found.get(), parent);
    auto* ctrl = view->GetComponent<NodeCtrl>();
    if (!ctrl) {
        engine::Log::Errorf("Node view {}: the template {} carries no node view", uid, *kind->path);
        // The instance already hangs under the parent, so it has to be destroyed or it would stay
        // on the page without a controller.
        engine::Destroy(view);
        return nullptr;
    }
    // With idAsUid the id is parsed and printed again, which gives the plain decimal form, or "0"
    // when it can't be parsed.
    ctrl->uid = kind->idAsUid ? std::to_string(ParseInt32(TableRows::Cell(*row, "id")).value_or(0)) : uid;
    if (kind->sprites) ctrl->SetSprites(NodeSprites(TableRows::Cell(*row, "icon")));
    return ctrl;
}
