/*
 * Runs node containers whose changes come from direct calls or from strategies. A strategy passes
 * an id as std::any; IdOf turns it into text, and the container activates or finishes the node
 * with that id. Each change looks the node up, alters it and then calls the matching On hook, so
 * that a derived class can react. Changes throw on a missing id while the queries answer with a
 * default, and an id found twice throws in both.
 */
#include "core/framework/GameModule.h"

namespace Velmora::GameModule {

using CustomException::NotActiveNodeException;
using CustomException::NotExistException;
using CustomException::NotUniqueException;

std::shared_ptr<GameManager> GameManager::GetInstance() {
    static std::shared_ptr<GameManager> instance;
    if (!instance) {
        // The cast is unchecked, so a facade stored earlier under this key must also be a
        // GameManager; the factory here runs only if there is none.
        instance = std::static_pointer_cast<GameManager>(
            Facade::GetInstance(key, [](const std::string& k) { return std::make_shared<GameManager>(k); }));
    }
    return instance;
}

namespace {
// any_cast matches the exact type, so each accepted id type has its own test: the int 7 becomes
// the text 7, and other types fall through to BodyText.
std::string IdOf(const std::any& arg) {
    if (auto* s = std::any_cast<std::string>(&arg)) return *s;
    if (auto* c = std::any_cast<const char*>(&arg)) return *c;
    if (auto* i = std::any_cast<int>(&arg)) return std::to_string(*i);
    return Patterns::BodyText(arg);
}
}  // namespace

StandardContainer::StandardContainer(std::vector<std::shared_ptr<StandardNode>> nodes,
                                     std::shared_ptr<IStrategy> activeStrategy,
                                     std::shared_ptr<IStrategy> finishStrategy) {
    // Nodes go in before the strategies are hooked: a duplicate id throws here, and the destructor
    // that would unhook them does not run for a half-built object.
    for (auto& node : nodes)
        Add(std::move(node));
    activeStrategy_ = std::move(activeStrategy);
    finishStrategy_ = std::move(finishStrategy);
    // The label in the key tells the two subscriptions apart when one strategy serves both roles,
    // and the destructor removes them by the same keys.
    if (activeStrategy_)
        activeStrategy_->AddConditionEnter({this, "active"},
                                           [this](const std::any& a) { OnActiveStrategy(a); });
    if (finishStrategy_)
        finishStrategy_->AddConditionEnter({this, "finish"},
                                           [this](const std::any& a) { OnFinishStrategy(a); });
}

StandardContainer::~StandardContainer() {
    // The strategies live on in the facade; they must not call into a container that is gone.
    if (activeStrategy_) activeStrategy_->RemoveConditionEnter({this, "active"});
    if (finishStrategy_) finishStrategy_->RemoveConditionEnter({this, "finish"});
}

// The scan goes on after a match to catch a second node with the same id, which can arise because
// UID is public and may change after Add.
std::shared_ptr<StandardNode> StandardContainer::Find(const std::string& uid) const {
    std::shared_ptr<StandardNode> found;
    for (auto& node : nodes_) {
        if (node->GetUID() != uid) continue;
        if (found) throw NotUniqueException("存在不唯一的对象 " + uid);
        found = node;
    }
    return found;
}

std::shared_ptr<StandardNode> StandardContainer::FindOrThrow(const std::string& uid,
                                                             const char* message) const {
    auto node = Find(uid);
    if (!node) throw NotExistException(message + uid);
    return node;
}

void StandardContainer::Add(std::shared_ptr<StandardNode> node) {
    if (Find(node->GetUID())) throw NotUniqueException("存在不唯一的节点ID:" + node->GetUID());
    nodes_.push_back(std::move(node));
}

void StandardContainer::Update(const std::string& uid, const StandardNode* data) {
    auto node = FindOrThrow(uid, "没有找到可以更新的唯一对象 ");
    node->Update(data);
    OnUpdate(*node);
}

void StandardContainer::Execute(const std::string& uid, const std::any& args) {
    auto node = FindOrThrow(uid, "没有找到可以执行的唯一对象 ");
    node->Execute(args);
    OnExecute(*node);
}

void StandardContainer::SetActive(const std::string& uid, bool active) {
    auto node = FindOrThrow(uid, "没有找到可以激活的唯一对象 ");
    node->SetActive(active);
    OnActiveChanged(*node);
}

// An id without a node counts as active, whereas IsFinished counts it as unfinished.
bool StandardContainer::IsActive(const std::string& uid) const {
    auto node = Find(uid);
    return node ? node->GetActive() : true;
}

// Does not ask whether the node is active or already finished: a second call leaves Finished true
// and raises the count from 1 to 2.
void StandardContainer::Finish(const std::string& uid) {
    auto node = FindOrThrow(uid, "没有找到可以完成的唯一对象 ");
    node->SetFinished(true);
    node->SetFinishedCount(node->GetFinishedCount() + 1);
    OnFinishedChanged(*node);
}

bool StandardContainer::IsFinished(const std::string& uid) const {
    auto node = Find(uid);
    return node && node->GetFinished();
}

// Returns the container's own nodes in insertion order, not copies, so a change made through the
// result bypasses the On hooks.
std::vector<std::shared_ptr<StandardNode>> StandardContainer::GetFinishedNodes(bool finished) const {
    std::vector<std::shared_ptr<StandardNode>> out;
    for (auto& node : nodes_)
        if (node->GetFinished() == finished) out.push_back(node);
    return out;
}

std::vector<std::shared_ptr<StandardNode>> StandardContainer::GetAcivedNodes(bool actived) const {
    std::vector<std::shared_ptr<StandardNode>> out;
    for (auto& node : nodes_)
        if (node->GetActive() == actived) out.push_back(node);
    return out;
}

void StandardContainer::OnActiveStrategy(const std::any& arg) {
    SetActive(IdOf(arg), true);
}

// Stricter than a direct Finish call, since the node must be active. Finish leaves the active flag
// alone, so a repeated notification passes this check again and is counted once more.
void StandardContainer::OnFinishStrategy(const std::any& arg) {
    std::string id = IdOf(arg);
    auto node = Find(id);
    if (!node) throw NotExistException("需要完成的节点不存在 " + id);
    if (!node->GetActive()) throw NotActiveNodeException("不能完成没有激活的节点 " + id);
    Finish(id);
}

}  // namespace Velmora::GameModule
