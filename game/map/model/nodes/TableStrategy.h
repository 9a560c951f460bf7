#pragma once
// The base of the four progression strategies: a framework observer over one keyed table of
// "Json/Map/", opened once when it is made (a changed table needs a restart). It turns a
// notification's text body into node uids and delivers them with Notify; a uid whose node is
// missing or not active is logged and skipped, so the other uids and the later observers of the
// notification (quests, the level-up popup, "NormalStageEnd") still run. Any other failure reaches
// the sender.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"

class TableStrategy : public Velmora::GameModule::GameObserver {
  protected:
    TableStrategy(std::string uniqueName, const std::string& table, const std::string& array);

    // The body as text; nullopt (logged) when it is not text.
    std::optional<std::string> BodyText(const Velmora::Interfaces::INotification& notification) const;
    void NotifyEach(const Velmora::Interfaces::INotification& notification,
                    const std::vector<std::string>& uids);

    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loader;
};
