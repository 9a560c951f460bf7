#pragma once
// The live shop: the framework container of the offers, built from "Json/Shop/Shops" and the player's
// sets. Listeners hear every activation (an offer became owned) in the order they were added; the
// model is then written to "ShopData.json", which nothing reads back as state.
#include <memory>
#include <string>
#include <vector>

#include "core/framework/GameModule.h"
#include "engine/json/JsonRecord.h"

class IShopListener {
  public:
    virtual ~IShopListener() = default;
    virtual void OnNodeActived(Velmora::GameModule::StandardNode& node) = 0;
};

// One offer as "ShopData.json" holds it.
struct ShopNodeData {
    std::string kind;  // the offer's class
    std::string UID;
    bool Finished = false;
    bool Active = false;
    int FinishedCount = 0;

    ENGINE_JSON_RECORD(ShopNodeData, kind, UID, Finished, Active, FinishedCount)
};

struct ShopModelData {
    std::vector<ShopNodeData> _nodes;
    int Count = 0;

    ENGINE_JSON_RECORD(ShopModelData, _nodes, Count)
};

class ShopModel : public Velmora::GameModule::StandardContainer {
  public:
    using NodeList = std::vector<std::shared_ptr<Velmora::GameModule::StandardNode>>;

    ShopModel() = default;
    ShopModel(NodeList nodes, std::shared_ptr<Velmora::GameModule::IStrategy> activeStrategy,
              std::shared_ptr<Velmora::GameModule::IStrategy> finishStrategy);

    // Not owned: a listener that goes away removes itself first.
    std::vector<IShopListener*> _listeners;
    void AddListener(IShopListener* listener);
    void RemoveListener(IShopListener* listener);

    // Writes "ShopData.json" whole; false (logged) when it was not written.
    bool Save() const;
    ShopModelData ToData() const;
    // Hands every offer of data to the offer of its uid here (the container's not-found error for an
    // offer this model lacks).
    void Update(const ShopModel& data);
    using StandardContainer::Update;

  protected:
    void OnActiveChanged(Velmora::GameModule::StandardNode& node) override;
};
