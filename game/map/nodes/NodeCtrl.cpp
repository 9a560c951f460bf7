/*
 * Routes a button tap through the open check to the view's own OnValidClicked.
 */
#include "map/nodes/NodeCtrl.h"

#include "core/DebugTools.h"
#include "core/TextParse.h"
#include "engine/core/Log.h"
#include "map/MapTools.h"

namespace {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void NodeCtrl::Awake() {
    if (_btn)
        _btn->onClick.AddListener(
            engine::HandlerKey{this, "NodeCtrl.OnClicked"}, [this] { OnClicked(); }, Life());
}

bool NodeCtrl::IsOpen(const std::string& nodeUID, int progress) {
    auto id = ParseInt32(nodeUID);
    // The sum is made in 64 bits so that the largest int progress can't overflow. At progress 4,
    // uid "5" is open and "6" is not; a uid that is no number is closed.
    return id && static_cast<int64_t>(*id) <= static_cast<int64_t>(progress) + 1;
}

void NodeCtrl::OnClicked() {
    if (!_nodeData) {
        engine::Log::Errorf("Node view {} has no node", uid);
        return;
    }
    // The active flag is just logged; IsOpen alone decides whether the tap goes through.
    DebugTools::Log(DebugLogType::NodeCtrl, "节点激活了吗？" + Flag(_nodeData->GetActive()));
    if (!IsOpen(_nodeData->GetUID(), MapTools::NormalStageProgress())) {
        MapTools::Tip("Not activated");
        return;
    }
    DebugTools::Log(DebugLogType::NodeCtrl, "进入关卡了吗？" + Flag(_nodeData->GetActive()));
    OnValidClicked();
}
