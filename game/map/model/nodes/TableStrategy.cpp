/*
 * Opens one JSON table for a strategy and supplies the shared steps of its reaction to a
 * notification: BodyText reads the body, NotifyEach delivers the uids picked for it. Subclasses
 * reach the table through the protected _loader, which the constructor sets.
 */
#include "map/model/nodes/TableStrategy.h"

#include "engine/core/Log.h"

// Rows are keyed by their "id" cell, in the named array under "root".
TableStrategy::TableStrategy(std::string uniqueName, const std::string& table, const std::string& array)
    : GameObserver(std::move(uniqueName)),
      _loader(ResourceFileReaderFactory::CreateJsonTableReader(table, "root", array, "id")) {}

std::optional<std::string> TableStrategy::BodyText(
    const Velmora::Interfaces::INotification& notification) const {
    const std::any& body = notification.Body();
    // any_cast matches the exact type, so both std::string and const char* are tried before the
    // body is refused.
    if (const auto* text = std::any_cast<std::string>(&body)) return *text;
    if (const auto* text = std::any_cast<const char*>(&body)) return std::string(*text);
    engine::Log::Errorf("{}: the body of \"{}\" is not text ({}); ignored", MediatorName(),
                        notification.Name(), Velmora::Patterns::BodyText(body));
    return std::nullopt;
}

void TableStrategy::NotifyEach(const Velmora::Interfaces::INotification& notification,
                               const std::vector<std::string>& uids) {
    using namespace Velmora::CustomException;
    auto skip = [&](const std::string& uid, const std::exception& e) {
        engine::Log::Errorf("{}: \"{}\" {}: node {} skipped: {}", MediatorName(), notification.Name(),
                            Velmora::Patterns::BodyText(notification.Body()), uid, e.what());
    };
    // The uids go out in the given order, and a repeated uid is delivered again.
    for (const std::string& uid : uids) {
        try {
            Notify(uid);
        } catch (const NotExistException& e) {
            skip(uid, e);
        } catch (const NotActiveNodeException& e) {
            skip(uid, e);
        } catch (const NotUniqueException& e) {
            skip(uid, e);
        }
    }
}
