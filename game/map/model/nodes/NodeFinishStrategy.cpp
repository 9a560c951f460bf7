#include "map/model/nodes/NodeFinishStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "map/model/nodes/StrategyNotify.h"

NodeFinishStrategy::NodeFinishStrategy(std::string uniqueName)
    : GameObserver(std::move(uniqueName)),
      _loader(ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_FINISHLIST, "root",
                                                               "levels", "id")) {}

std::vector<std::string> NodeFinishStrategy::ListNotificationInterests() const {
    return {GameMessages::NORMALSTAGEWIN, GameMessages::REWARDSTAGEWIN};
}

void NodeFinishStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    const std::string& name = notification.Name();
    if (name != GameMessages::NORMALSTAGEWIN && name != GameMessages::REWARDSTAGEWIN) return;
    auto body = StrategyNotify::BodyText(*this, notification);
    if (!body) return;
    if (name == GameMessages::REWARDSTAGEWIN) engine::Log::Info("奖励关卡胜利" + *body);
    StrategyNotify::Each(*this, notification, TableRows::KeysWhere(*_loader, {{"args", *body}}));
}
