#pragma once
// The level chain: one framework container of level nodes, driven by the activation and finish
// strategies, restored from "LevelData.json". Listeners hear every activation and finish in the
// order they were added; a finish is then announced to the facade as "NodeFinished".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "map/model/nodes/SavedNodes.h"

class INodesListener {
  public:
    virtual ~INodesListener() = default;
    virtual void OnNodeFinished(Velmora::GameModule::StandardNode& node) = 0;
    virtual void OnNodeActived(Velmora::GameModule::StandardNode& node) = 0;
};

// The saved form of the level chain ("LevelData.json"); Count is written and ignored when read.
struct NodesModelData {
    std::string CurLevel = "1";
    SavedNodes::NodeList _nodes;
    int Count = 0;

    ENGINE_JSON_RECORD(NodesModelData, CurLevel, _nodes, Count)
};

class NodesModel : public Velmora::GameModule::StandardContainer {
  public:
    NodesModel() = default;
    NodesModel(SavedNodes::NodeList nodes, std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy,
               std::shared_ptr<Velmora::GameModule::IStrategy> finishStrategy);

    // The uid of the highest node ever activated, compared as a decimal number; it never decreases.
    std::string CurLevel = "1";

    // Restores CurLevel (when it is a decimal number) and every saved node the chain still holds.
    void Update(const NodesModelData& data);
    using StandardContainer::Update;

    // Listeners are not owned; a listener that goes away removes itself first.
    void AddListener(INodesListener* listener);
    void RemoveListener(INodesListener* listener);

    // Finishes the node only when it is active and not finished yet.
    void FinishNode(const std::string& uid);
    // Activates the first step inactive nodes, then finishes the first step unfinished ones.
    void FinishNextNode(int step);

    template <typename T>
    std::shared_ptr<T> FindNode(const std::string& uid) const {
        return std::dynamic_pointer_cast<T>(Find(uid));
    }

    NodesModelData ToData() const;
    // Writes "LevelData.json" whole; false (logged) when it was not written.
    bool Save() const;
    // The saved chain; nullopt when there is none or it is unreadable (then it is moved aside).
    static std::optional<NodesModelData> LoadSaved();

  protected:
    void OnActiveChanged(Velmora::GameModule::StandardNode& node) override;
    void OnFinishedChanged(Velmora::GameModule::StandardNode& node) override;

  private:
    std::vector<INodesListener*> _listeners;
};
