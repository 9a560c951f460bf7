/*
 * Translates a won stage into the nodes it finishes, by looking up the message text in the finish
 * table. NodesModel announces a finished node as NODEFINISHED, which NodeActiveStrategy in turn
 * uses to find the nodes to activate.
 */
#include "map/model/nodes/NodeFinishStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"

NodeFinishStrategy::NodeFinishStrategy(std::string uniqueName)
    : TableStrategy(std::move(uniqueName), GameConfigPath::JSONFILE_FINISHLIST, "levels") {}

std::vector<std::string> NodeFinishStrategy::ListNotificationInterests() const {
    return {GameMessages::NORMALSTAGEWIN, GameMessages::REWARDSTAGEWIN};
}

void NodeFinishStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    const std::string& name = notification.Name();
    if (name != GameMessages::NORMALSTAGEWIN && name != GameMessages::REWARDSTAGEWIN) return;
    auto body = BodyText(notification);
    if (!body) return;
    if (name == GameMessages::REWARDSTAGEWIN) engine::Log::Info("奖励关卡胜利" + *body);
    // Both messages share this lookup, and one win can yield several keys.
    NotifyEach(notification, TableRows::KeysWhere(*_loader, {{"args", *body}}));
}
