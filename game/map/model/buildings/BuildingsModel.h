#pragma once
// The challenge buildings: a second framework container, activated when level nodes are finished and
// finished when buildings are won, restored from "BuildingData.json". Unlike the level chain it
// sends no notification; its listeners hear every activation, finish and level change. Finishing a
// gold-machine building (type 1) starts its machine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "map/model/buildings/BuildingNode.h"
#include "map/model/nodes/SavedNodes.h"

class IBuildingsListener {
  public:
    virtual ~IBuildingsListener() = default;
    virtual void OnBuildingsFinished(Velmora::GameModule::StandardNode& node) = 0;
    virtual void OnBuildingsActived(Velmora::GameModule::StandardNode& node) = 0;
    virtual void OnBuildingsLevelup(Velmora::GameModule::StandardNode& node) = 0;
};

// The saved form of the buildings ("BuildingData.json"); Count is written and ignored when read.
struct BuildingsModelData {
    SavedNodes::NodeList _nodes;
    int Count = 0;

    ENGINE_JSON_RECORD(BuildingsModelData, _nodes, Count)
};

class BuildingsModel : public Velmora::GameModule::StandardContainer {
  public:
    BuildingsModel() = default;
    BuildingsModel(SavedNodes::NodeList nodes, std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy,
                   std::shared_ptr<Velmora::GameModule::IStrategy> finishStrategy);

    // Restores every saved building the table still holds.
    void Update(const BuildingsModelData& data);
    using StandardContainer::Update;

    // Listeners are not owned; a listener that goes away removes itself first.
    void AddListener(IBuildingsListener* listener);
    void RemoveListener(IBuildingsListener* listener);

    // Finishes the building only when it is active and not finished yet.
    void FinishNode(const std::string& uid);
    // Sets the building's level when it differs and tells the listeners; a uid that names no building
    // is logged and changes nothing.
    void Levelup(const std::string& uid, int level);

    std::shared_ptr<BuildingNode> FindBuilding(const std::string& uid) const;

    BuildingsModelData ToData() const;
    // Writes "BuildingData.json" whole; false (logged) when it was not written.
    bool Save() const;
    // The saved buildings; nullopt when there are none or the file is unreadable (then moved aside).
    static std::optional<BuildingsModelData> LoadSaved();

  protected:
    void OnActiveChanged(Velmora::GameModule::StandardNode& node) override;
    void OnFinishedChanged(Velmora::GameModule::StandardNode& node) override;
    void OnLevelUp(Velmora::GameModule::StandardNode& node);

  private:
    std::vector<IBuildingsListener*> _listeners;
};
