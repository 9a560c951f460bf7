/*
 * Declares the View, Controller and Model kept for a key and the Facade in front of them. The View
 * does the work: it owns the mediators and the observers, and the Facade's registration and
 * sending calls end in it. The Facade's three pointers are null until InitializeFacade has run, so
 * it must come before those calls; Facade::GetInstance sees to that.
 */
#pragma once
// The framework's facade and its core actors, one of each per multiton key. The game uses mediator
// registration and notification sending only.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/Notification.h"

namespace Velmora::Core {

class View {
  public:
    // A virtual call inside a constructor reaches this class's own version, so an override of
    // InitializeView in a derived class does not run here. The same holds for Controller and Model
    // below.
    explicit View(std::string key) : multitonKey(std::move(key)) { InitializeView(); }
    virtual ~View() = default;
    static std::shared_ptr<View> GetInstance(const std::string& key);

    virtual void InitializeView() {}
    virtual void RegisterObserver(const std::string& notificationName,
                                  std::shared_ptr<Interfaces::IObserver> observer);
    virtual void NotifyObservers(const Interfaces::INotification& notification);
    virtual void RegisterMediator(std::shared_ptr<Interfaces::IMediator> mediator);
    // Drops the mediator of that name and its observers; null when none is registered under it.
    virtual std::shared_ptr<Interfaces::IMediator> RemoveMediator(const std::string& name);
    bool HasMediator(const std::string& name) const { return mediatorMap.count(name) > 0; }
    std::shared_ptr<Interfaces::IMediator> RetrieveMediator(const std::string& name) const;

    // Owns the mediators by name; RegisterMediator ignores a repeated name, so an entry is not
    // replaced.
    std::map<std::string, std::shared_ptr<Interfaces::IMediator>> mediatorMap;
    // Observers per notification name, in order of registration, which is also the order in which
    // they are notified.
    std::map<std::string, std::vector<std::shared_ptr<Interfaces::IObserver>>> observerMap;
    std::string multitonKey;
};

class Controller {
  public:
    explicit Controller(std::string key) : multitonKey(std::move(key)) { InitializeController(); }
    virtual ~Controller() = default;
    static std::shared_ptr<Controller> GetInstance(const std::string& key);
    // Creates the View for this key if there is none yet, so the order in which the two are first
    // requested does not matter.
    virtual void InitializeController() { view = View::GetInstance(multitonKey); }

    std::shared_ptr<View> view;
    std::string multitonKey;
};

class Model {
  public:
    explicit Model(std::string key) : multitonKey(std::move(key)) { InitializeModel(); }
    virtual ~Model() = default;
    static std::shared_ptr<Model> GetInstance(const std::string& key);
    virtual void InitializeModel() {}

    std::string multitonKey;
};

}  // namespace Velmora::Core

namespace Velmora::Patterns {

class Facade : public Notifier {
  public:
    explicit Facade(const std::string& key);
    ~Facade() override = default;
    // The factory is called only when the key is new; otherwise it is ignored and the existing
    // facade is returned, whatever its derived type.
    static std::shared_ptr<Facade> GetInstance(
        const std::string& key, const std::function<std::shared_ptr<Facade>(const std::string&)>& factory);

    // Runs from GetInstance after construction is complete, so overrides in a derived facade take
    // effect, unlike in the constructors above.
    virtual void InitializeFacade();
    virtual void InitializeController() { controller = Core::Controller::GetInstance(multitonKey_); }
    virtual void InitializeModel() { model = Core::Model::GetInstance(multitonKey_); }
    virtual void InitializeView() { view = Core::View::GetInstance(multitonKey_); }
    virtual void RegisterMediator(std::shared_ptr<Interfaces::IMediator> mediator) {
        view->RegisterMediator(std::move(mediator));
    }
    virtual std::shared_ptr<Interfaces::IMediator> RemoveMediator(const std::string& name) {
        return view->RemoveMediator(name);
    }
    virtual void SendNotification(const std::string& notificationName, std::any body = {},
                                  std::optional<std::string> type = std::nullopt);
    // SendNotification also passes through here, so an override sees notifications sent either
    // way.
    virtual void NotifyObservers(const Interfaces::INotification& notification) {
        view->NotifyObservers(notification);
    }

    std::shared_ptr<Core::Controller> controller;
    std::shared_ptr<Core::Model> model;
    std::shared_ptr<Core::View> view;
};

}  // namespace Velmora::Patterns
