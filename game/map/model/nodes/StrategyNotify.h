#pragma once
// What the progression strategies share: the text body of a notification and the delivery of the
// selected uids. A uid whose node is missing or not active is logged and skipped, so the rest of
// the uids and the later observers of the notification (quests, the level-up popup,
// "NormalStageEnd") still run; any other failure reaches the sender.
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"

namespace StrategyNotify {

// The body as text; nullopt (logged with the strategy's name) when it is not text.
std::optional<std::string> BodyText(const Velmora::GameModule::GameObserver& strategy,
                                    const Velmora::Interfaces::INotification& notification);

void Each(Velmora::GameModule::GameObserver& strategy, const Velmora::Interfaces::INotification& notification,
          const std::vector<std::string>& uids);

}  // namespace StrategyNotify
