/*
 * Reads a notification's body as text and hands chosen uids to a strategy's Notify one at a time.
 * The functions keep no state; the strategy and the notification are passed in and named in the
 * log lines.
 */
#include "map/model/nodes/StrategyNotify.h"

#include "engine/core/Log.h"

namespace StrategyNotify {

std::optional<std::string> BodyText(const Velmora::GameModule::GameObserver& strategy,
                                    const Velmora::Interfaces::INotification& notification) {
    const std::any& body = notification.Body();
    // The pointer form of any_cast returns null on another type instead of throwing. It matches
    // exact types, so a literal posted as const char* needs its own try.
    if (const auto* text = std::any_cast<std::string>(&body)) return *text;
    if (const auto* text = std::any_cast<const char*>(&body)) return std::string(*text);
    engine::Log::Errorf("{}: the body of \"{}\" is not text ({}); ignored", strategy.MediatorName(),
                        notification.Name(), Velmora::Patterns::BodyText(body));
    return std::nullopt;
}

void Each(Velmora::GameModule::GameObserver& strategy, const Velmora::Interfaces::INotification& notification,
          const std::vector<std::string>& uids) {
    using namespace Velmora::CustomException;
    auto skip = [&](const std::string& uid, const std::exception& e) {
        engine::Log::Errorf("{}: \"{}\" {}: node {} skipped: {}", strategy.MediatorName(),
                            notification.Name(), Velmora::Patterns::BodyText(notification.Body()), uid,
                            e.what());
    };
    for (const std::string& uid : uids) {
        // Each uid has its own try. An exception of another type leaves the loop, and the uids
        // after it are not delivered.
        try {
            strategy.Notify(uid);
        } catch (const NotExistException& e) {
            skip(uid, e);
        } catch (const NotActiveNodeException& e) {
            skip(uid, e);
        } catch (const NotUniqueException& e) {
            skip(uid, e);
        }
    }
}

}  // namespace StrategyNotify
