/*
 * Ties three layers together: GameManager is the game's facade, GameObserver is a mediator that
 * also acts as a strategy, and StandardContainer subscribes to strategies to drive its
 * StandardNodes. Notify on an observer passes a node id through ConditionEnter to the container,
 * which changes that node. Nodes hold the state; the container finds them by id and reports
 * changes through protected hooks. Failures are exceptions derived from std::runtime_error.
 */
#pragma once
// The game's facade, its strategy mediators and the ordered node containers built on them.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/framework/Facade.h"
#include "engine/core/Event.h"

namespace Velmora::CustomException {

// Thrown when a change names an id that no node has.
class NotExistException : public std::runtime_error {
  public:
    NotExistException() : std::runtime_error("NotExistException") {}
    explicit NotExistException(const std::string& message) : std::runtime_error(message) {}
};
// Thrown when an added node repeats an id, and also by a lookup that meets the same id twice.
class NotUniqueException : public std::runtime_error {
  public:
    NotUniqueException() : std::runtime_error("NotUniqueException") {}
    explicit NotUniqueException(const std::string& message) : std::runtime_error(message) {}
};
// Thrown when a finish strategy names a node that exists but is not active.
class NotActiveNodeException : public std::runtime_error {
  public:
    NotActiveNodeException() : std::runtime_error("NotActiveNodeException") {}
    explicit NotActiveNodeException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Velmora::CustomException

namespace Velmora::GameModule {

class GameManager : public Patterns::Facade {
  public:
    // The facade and its View, Controller and Model are all stored under this one key, each in the
    // table of its own type.
    static inline const std::string key = "com.Tolquin.GameManager";
    explicit GameManager(const std::string& multitonKey) : Facade(multitonKey) {}
    static std::shared_ptr<GameManager> GetInstance();
};

// A source of conditions that a container can subscribe to. The handler receives the node id as
// std::any, and the key given on adding is needed to remove it later.
class IStrategy {
  public:
    virtual ~IStrategy() = default;
    virtual void AddConditionEnter(engine::HandlerKey key, std::function<void(const std::any&)> handler) = 0;
    virtual void RemoveConditionEnter(const engine::HandlerKey& key) = 0;
};

// Joins notifications to containers: as a Mediator it can be registered with the facade, and as an
// IStrategy it lets containers subscribe to ConditionEnter.
class GameObserver : public Patterns::Mediator, public IStrategy {
  public:
    explicit GameObserver(std::string uid) : Mediator(std::move(uid)) {}

    engine::Event<const std::any&> ConditionEnter;

    void AddConditionEnter(engine::HandlerKey key, std::function<void(const std::any&)> handler) override {
        ConditionEnter.Add(std::move(key), std::move(handler));
    }
    void RemoveConditionEnter(const engine::HandlerKey& key) override { ConditionEnter.Remove(key); }

    // Calls the ConditionEnter handlers with the node id; failures reach the caller.
    void Notify(const std::any& arg) {
        if (!ConditionEnter.empty()) ConditionEnter.Invoke(arg);
    }
};

// The state of one container entry. The container goes through the virtual accessors, so a derived
// node can derive its values or keep them elsewhere. Update and Execute do nothing unless
// overridden.
class StandardNode {
  public:
    StandardNode() = default;
    explicit StandardNode(std::string uid) : UID(std::move(uid)) {}
    virtual ~StandardNode() = default;

    // Should stay unchanged once the node is in a container, because Add checks uniqueness only at
    // that moment.
    std::string UID;
    bool Finished = false;
    bool Active = false;
    // Goes up with each Finish call on the container and is not reset when Finished is set back to
    // false.
    int FinishedCount = 0;

    virtual const std::string& GetUID() const { return UID; }
    virtual bool GetActive() const { return Active; }
    virtual void SetActive(bool value) { Active = value; }
    virtual bool GetFinished() const { return Finished; }
    virtual void SetFinished(bool value) { Finished = value; }
    virtual int GetFinishedCount() const { return FinishedCount; }
    virtual void SetFinishedCount(int value) { FinishedCount = value; }
    virtual void Update(const StandardNode* data) {}
    virtual void Execute(const std::any& args) {}
};

class StandardContainer {
  public:
    StandardContainer() = default;
    // Fails with NotUniqueException when two nodes share an id.
    StandardContainer(std::vector<std::shared_ptr<StandardNode>> nodes,
                      std::shared_ptr<IStrategy> activeStrategy, std::shared_ptr<IStrategy> finishStrategy);
    virtual ~StandardContainer();
    // Copying is disabled because the strategies hold handlers that point at this very object; a
    // copy would not be subscribed, yet would share the nodes.
    StandardContainer(const StandardContainer&) = delete;
    StandardContainer& operator=(const StandardContainer&) = delete;

    virtual int Count() const { return static_cast<int>(nodes_.size()); }
    virtual void Update(const std::string& uid, const StandardNode* data);
    virtual void Execute(const std::string& uid, const std::any& args);
    virtual void SetActive(const std::string& uid, bool active);
    virtual bool IsActive(const std::string& uid) const;
    virtual std::shared_ptr<StandardNode> Find(const std::string& uid) const;
    virtual void Add(std::shared_ptr<StandardNode> node);
    virtual void Finish(const std::string& uid);
    virtual bool IsFinished(const std::string& uid) const;
    virtual std::vector<std::shared_ptr<StandardNode>> GetFinishedNodes(bool finished) const;
    virtual std::vector<std::shared_ptr<StandardNode>> GetAcivedNodes(bool actived) const;
    // Throws instead of returning true when two nodes carry the id, since it relies on Find.
    virtual bool Exist(const std::string& uid) const { return Find(uid) != nullptr; }

    const std::vector<std::shared_ptr<StandardNode>>& Nodes() const { return nodes_; }

  protected:
    // These hooks run after the node's own method, so an override sees the new state; if that
    // method throws, the hook is skipped.
    virtual void OnUpdate(StandardNode& node) {}
    virtual void OnExecute(StandardNode& node) {}
    virtual void OnActiveChanged(StandardNode& node) {}
    virtual void OnFinishedChanged(StandardNode& node) {}

  private:
    void OnActiveStrategy(const std::any& arg);
    void OnFinishStrategy(const std::any& arg);
    std::shared_ptr<StandardNode> FindOrThrow(const std::string& uid, const char* message) const;

    // Kept in insertion order, which the filtered lists follow; lookup by id is a linear scan.
    std::vector<std::shared_ptr<StandardNode>> nodes_;
    // Either strategy may be null, and then that kind of change comes only from direct calls.
    std::shared_ptr<IStrategy> activeStrategy_;
    std::shared_ptr<IStrategy> finishStrategy_;
};

}  // namespace Velmora::GameModule
