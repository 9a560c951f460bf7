/*
 * Declares the abstract contracts for passing named messages: a notification carries a name, a
 * boxed body and an optional type, observers receive it, and mediators state which names interest
 * them and handle them.
 */
#pragma once
// The notification framework's interfaces.
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Interfaces {

class INotification {
  public:
    virtual ~INotification() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;
    virtual const std::string* Type() const = 0;  // null when none
    virtual void SetType(const std::string* type) = 0;
    virtual std::string ToString() const = 0;
};

class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void NotifyObserver(const INotification& notification) = 0;
};

class INotifier {
  public:
    virtual ~INotifier() = default;
    virtual void InitializeNotifier(const std::string& key) = 0;
};

// INotifier is a virtual base so that a class deriving from both a notifier implementation and
// this interface has one INotifier part, and that implementation's InitializeNotifier serves both.
class IMediator : public virtual INotifier {
  public:
    virtual const std::string& MediatorName() const = 0;
    virtual std::vector<std::string> ListNotificationInterests() const = 0;
    virtual void HandleNotification(const INotification& notification) = 0;
    virtual void OnRegister() = 0;
};

}  // namespace Velmora::Interfaces
