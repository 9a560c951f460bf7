#include "map/model/buildings/BuildingUnlockStrategy.h"

#include "core/framework/GameMessages.h"
#include "data/config/GameConfigPath.h"
#include "map/model/TableRows.h"
#include "map/model/nodes/StrategyNotify.h"

BuildingUnlockStrategy::BuildingUnlockStrategy(std::string uniqueName)
    : GameObserver(std::move(uniqueName)),
      _loader(ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BUILDINGUNLOCKLIST,
                                                               "root", "buildings", "id")) {}

std::vector<std::string> BuildingUnlockStrategy::ListNotificationInterests() const {
    return {GameMessages::NODEFINISHED};
}

void BuildingUnlockStrategy::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::NODEFINISHED) return;
    auto body = StrategyNotify::BodyText(*this, notification);
    if (!body) return;
    StrategyNotify::Each(*this, notification, TableRows::KeysWhere(*_loader, {{"args", *body}}));
}
