#include "map/model/buildings/BuildingFinishStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "map/model/nodes/StrategyNotify.h"

BuildingFinishStrategy::BuildingFinishStrategy(std::string uid)
    : GameObserver(std::move(uid)),
      _loader(ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BUILDINGFINISHLIST,
                                                               "root", "buildings", "id")) {}

std::vector<std::string> BuildingFinishStrategy::ListNotificationInterests() const {
    return {GameMessages::BUILDINGKICKWIN};
}

void BuildingFinishStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::BUILDINGKICKWIN) return;
    auto body = StrategyNotify::BodyText(*this, notification);
    if (!body) return;
    engine::Log::Info("收到踢馆胜利 " + *body);
    auto keys = TableRows::KeysWhere(*_loader, {{"args", *body}});
    if (keys.empty()) {
        engine::Log::Info("没有需要完成的建筑 " + *body);
        return;
    }
    StrategyNotify::Each(*this, notification, keys);
}
