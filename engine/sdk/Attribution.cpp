/*
 * Keeps, for each runtime, an in-memory list of the calls made here, and hands out an id that
 * outlives the run through a file in the data folder. Start, SetCustomerUserId and
 * GetAttributionId append to the list; the other methods read the state.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct AttributionState {
    explicit AttributionState(Runtime&) {}
    bool started = false;
    std::string appId;
    std::string customerUserId;
    std::string attributionId;
    std::vector<AttributionCall> calls;
};

AttributionState& State() {
    return RuntimeLocal<AttributionState>::Get();
}

}  // namespace

void Attribution::Start(const std::string& devKey, const std::string& appId,
                        const std::string& callbackObjectName) {
    auto& state = State();
    state.started = true;
    state.appId = appId;
    // The key is masked before it is recorded: a given key becomes "***" and an empty one stays
    // empty, so the record still shows whether there was one.
    state.calls.push_back({"Start", {devKey.empty() ? "" : "***", appId, callbackObjectName}});
}

void Attribution::SetCustomerUserId(const std::string& id) {
    auto& state = State();
    state.customerUserId = id;
    state.calls.push_back({"SetCustomerUserId", {id}});
}

std::string Attribution::GetAttributionId() {
    auto& state = State();
    state.calls.push_back({"GetAttributionId", {}});
    if (!state.attributionId.empty()) return state.attributionId;
    auto file = DataFolder::FullPath(IdFileName);
    // Text that does not parse as a Guid counts as no id, and a new one is written over it. The
    // state takes the new id before the write, so later calls return the same one even when the
    // write fails.
    if (auto text = Files::ReadAllText(file); text && Guid::Parse(*text)) {
        state.attributionId = *text;
    } else {
        state.attributionId = Guid::NewGuid().ToString();
        if (!Files::WriteAllText(file, state.attributionId))
            Log::Error("The attribution id could not be kept; it lasts for this run only");
    }
    return state.attributionId;
}

bool Attribution::IsStarted() {
    return State().started;
}

const std::string& Attribution::appId() {
    return State().appId;
}

const std::string& Attribution::customerUserId() {
    return State().customerUserId;
}

const std::vector<AttributionCall>& Attribution::Calls() {
    return State().calls;
}

}  // namespace engine
