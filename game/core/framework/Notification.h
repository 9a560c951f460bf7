/*
 * Provides the basic message, observer and mediator classes behind the notification interfaces. A
 * notification owns its name, body and type; an observer forwards what it receives to a stored
 * callback; a mediator holds a name and a view component, with handlers that do nothing until a
 * subclass overrides them.
 */
#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "core/framework/Interfaces.h"

namespace Velmora::Patterns {

class Notification : public Interfaces::INotification {
  public:
    Notification(std::string name, std::any body = {}, std::optional<std::string> type = std::nullopt)
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

    const std::string& Name() const override { return name_; }
    const std::any& Body() const override { return body_; }
    void SetBody(std::any body) override { body_ = std::move(body); }
    // The pointer refers to the string held inside this object, so it must not be used after a
    // later SetType or after the notification is gone.
    const std::string* Type() const override { return type_ ? &*type_ : nullptr; }
    void SetType(const std::string* type) override {
        // The text is copied, so the caller's string need not outlive the call; null clears the
        // type.
        type_ = type ? std::optional<std::string>(*type) : std::nullopt;
    }
    std::string ToString() const override;

  private:
    std::string name_;
    std::any body_;
    std::optional<std::string> type_;
};

// The text of a boxed value as the framework prints it ("null" when empty).
std::string BodyText(const std::any& value);

class Observer : public Interfaces::IObserver {
  public:
    using NotifyMethod = std::function<void(const Interfaces::INotification&)>;
    Observer(NotifyMethod method, const void* context) : method_(std::move(method)), context_(context) {}
    // An empty callback makes this throw std::bad_function_call.
    void NotifyObserver(const Interfaces::INotification& notification) override { method_(notification); }
    // An opaque address that this class never dereferences or owns.
    const void* NotifyContext() const { return context_; }

  private:
    NotifyMethod method_;
    const void* context_;
};

class Notifier : public virtual Interfaces::INotifier {
  public:
    void InitializeNotifier(const std::string& key) override { multitonKey_ = key; }
    // Empty until InitializeNotifier has been called.
    const std::string& MultitonKey() const { return multitonKey_; }

  protected:
    std::string multitonKey_;
};

class Mediator : public Notifier, public Interfaces::IMediator {
  public:
    static inline const std::string NAME = "Mediator";

    // Only a missing name falls back to NAME; an empty string is kept as given. The component is
    // stored directly, so an overridden SetViewComponent does not run during construction.
    explicit Mediator(std::optional<std::string> mediatorName = std::nullopt, std::any viewComponent = {})
        : mediatorName_(mediatorName ? std::move(*mediatorName) : NAME),
          viewComponent_(std::move(viewComponent)) {}

    const std::string& MediatorName() const override { return mediatorName_; }
    std::vector<std::string> ListNotificationInterests() const override { return {}; }
    void HandleNotification(const Interfaces::INotification& notification) override {}
    void OnRegister() override {}
    const std::any& ViewComponent() const { return viewComponent_; }
    virtual void SetViewComponent(std::any value) { viewComponent_ = std::move(value); }

  private:
    std::string mediatorName_;
    std::any viewComponent_;
};

}  // namespace Velmora::Patterns
