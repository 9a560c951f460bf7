/*
 * Lets one object serve as a node in the container and as an entry of the saved list, by naming
 * the node's own fields for the JSON code.
 */
#pragma once
// A golden-cup box: the container's node and the saved record of "BoxData.json" in one.
#include <string>

#include "core/framework/GameModule.h"
#include "engine/json/JsonRecord.h"

class BoxPO : public Velmora::GameModule::StandardNode {
  public:
    BoxPO() = default;
    explicit BoxPO(std::string uid) : StandardNode(std::move(uid)) {}

    // The quoted names are the keys in the saved file; renaming one would lose the values already
    // stored under it.
    static auto JsonMembers() {
        return std::make_tuple(engine::JsonField<BoxPO, std::string>("UID", &BoxPO::UID),
                               engine::JsonField<BoxPO, bool>("Finished", &BoxPO::Finished),
                               engine::JsonField<BoxPO, bool>("Active", &BoxPO::Active),
                               engine::JsonField<BoxPO, int>("FinishedCount", &BoxPO::FinishedCount));
    }
    using EngineJsonSelf = BoxPO;
};
