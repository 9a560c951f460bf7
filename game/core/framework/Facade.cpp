/*
 * Keeps one table per type, from multiton key to shared instance, and routes notifications by
 * name. A facade hands a notification to its View, which looks up the observers under that name
 * and calls them in registration order. Registering a mediator creates the observer that leads to
 * its handler, and removing the mediator takes that observer out again. Nothing here erases a
 * table entry, so instances stay for the life of the program.
 */
#include "core/framework/Facade.h"

#include <iterator>

namespace Velmora {
namespace {
template <typename T>
std::map<std::string, std::shared_ptr<T>>& KeyTable() {
    // Each T gets its own static table, so a View and a Model can share a key.
    static std::map<std::string, std::shared_ptr<T>> table;
    return table;
}

template <typename T>
std::shared_ptr<T> GetOrCreate(const std::string& key) {
    auto& table = KeyTable<T>();
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    // The entry does not exist until the constructor returns, so a constructor must not ask for
    // its own type and key; that would recurse without end.
    auto made = std::make_shared<T>(key);
    return table.emplace(key, made).first->second;
}
}  // namespace

namespace Core {

std::shared_ptr<View> View::GetInstance(const std::string& key) {
    return GetOrCreate<View>(key);
}
std::shared_ptr<Controller> Controller::GetInstance(const std::string& key) {
    return GetOrCreate<Controller>(key);
}
std::shared_ptr<Model> Model::GetInstance(const std::string& key) {
    return GetOrCreate<Model>(key);
}

void View::RegisterObserver(const std::string& notificationName,
                            std::shared_ptr<Interfaces::IObserver> observer) {
    observerMap[notificationName].push_back(std::move(observer));
}

void View::NotifyObservers(const Interfaces::INotification& notification) {
    auto it = observerMap.find(notification.Name());
    if (it == observerMap.end()) return;
    auto observers = it->second;  // observers registered meanwhile wait for the next notification
    for (auto& observer : observers)
        observer->NotifyObserver(notification);
}

void View::RegisterMediator(std::shared_ptr<Interfaces::IMediator> mediator) {
    const std::string name = mediator->MediatorName();
    if (mediatorMap.count(name)) return;  // the first one under a name stays
    mediatorMap.emplace(name, mediator);
    // The mediator gets its key before it is asked for its interests and before OnRegister, so
    // both can rely on it.
    mediator->InitializeNotifier(multitonKey);
    auto interests = mediator->ListNotificationInterests();
    if (!interests.empty()) {
        // The observer captures a plain pointer and does not keep the mediator alive; the same
        // pointer is its context, by which RemoveMediator finds it.
        Interfaces::IMediator* raw = mediator.get();
        auto observer = std::make_shared<Patterns::Observer>(
            [raw](const Interfaces::INotification& n) { raw->HandleNotification(n); }, raw);
        for (auto& interest : interests)
            RegisterObserver(interest, observer);
    }
    mediator->OnRegister();
}

std::shared_ptr<Interfaces::IMediator> View::RemoveMediator(const std::string& name) {
    auto it = mediatorMap.find(name);
    if (it == mediatorMap.end()) return nullptr;
    // This copy keeps the mediator alive once the map entry is gone; its address is compared below
    // and the caller gets it back.
    auto mediator = it->second;
    mediatorMap.erase(it);
    const void* context = mediator.get();
    for (auto entry = observerMap.begin(); entry != observerMap.end();) {
        auto& observers = entry->second;
        std::erase_if(observers, [context](const std::shared_ptr<Interfaces::IObserver>& observer) {
            // Observers of another class have no NotifyContext to compare and therefore stay.
            auto* own = dynamic_cast<Patterns::Observer*>(observer.get());
            return own && own->NotifyContext() == context;
        });
        // Names left without observers are dropped; erase returns the following entry, so the loop
        // advances either way.
        entry = observers.empty() ? observerMap.erase(entry) : std::next(entry);
    }
    return mediator;
}

std::shared_ptr<Interfaces::IMediator> View::RetrieveMediator(const std::string& name) const {
    auto it = mediatorMap.find(name);
    return it == mediatorMap.end() ? nullptr : it->second;
}

}  // namespace Core

namespace Patterns {

Facade::Facade(const std::string& key) {
    InitializeNotifier(key);
}

std::shared_ptr<Facade> Facade::GetInstance(
    const std::string& key, const std::function<std::shared_ptr<Facade>(const std::string&)>& factory) {
    auto& table = KeyTable<Facade>();
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    auto made = factory(key);
    // Stored before InitializeFacade, so a GetInstance call for the same key during setup finds
    // this facade instead of building a second one.
    table.emplace(key, made);
    made->InitializeFacade();
    return made;
}

// Creating the Controller already fetches the View of this key, and InitializeView then receives
// that same instance.
void Facade::InitializeFacade() {
    InitializeModel();
    InitializeController();
    InitializeView();
}

void Facade::SendNotification(const std::string& notificationName, std::any body,
                              std::optional<std::string> type) {
    // The notification lives only for this call, so a handler that needs it later must copy what
    // it uses.
    Notification notification(notificationName, std::move(body), std::move(type));
    NotifyObservers(notification);
}

}  // namespace Patterns
}  // namespace Velmora
