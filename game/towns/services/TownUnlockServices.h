#pragma once
// The two framework mediators through which progression opens up the towns: a won challenge
// building unlocks its town and builds the town's starting block into slot 0 for free; a finished
// node unlocks the blocks of unlockType "1" that name it, free and without an event. Stateless; the
// node map screen registers them when it wakes.
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"

class KickWinUnlockTownsService : public Velmora::GameModule::GameObserver {
  public:
    static inline const std::string NAME = "KickWinUnlockTownsService";
    KickWinUnlockTownsService() : GameObserver(NAME) {}

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;
};

class StageFinishUnlockBlockService : public Velmora::GameModule::GameObserver {
  public:
    static inline const std::string NAME = "StageFinishUnlockBlockService";
    StageFinishUnlockBlockService() : GameObserver(NAME) {}

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;
};

namespace TownUnlocking {

// Registers both mediators with the framework facade (again: ignored), then loads the town factory.
void RegisterAndInit();

}  // namespace TownUnlocking
