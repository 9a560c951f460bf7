/*
 * Turns pocket-event records into objects under one root. Both ways in share Make: one puts the
 * effect at its pocket and registers it as a listener of the record, the other plays it at once at
 * a given point and registers nothing. ClearEvents destroys whatever hangs under the root, so an
 * object that must outlive a clear cannot be parented there.
 */
#include "match/events/views/BagEventDisplayer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "match/events/BagEventFactory.h"
#include "match/events/effects/EventBase.h"
#include "table/BagCtl.h"

EventBase* BagEventDisplayer::Make(const std::shared_ptr<BagEvent>& record, const engine::Vector3& position) {
    EventBase* effect = BagEventFactory::CreateEventBaseComponent(record);
    if (!effect) return nullptr;
    effect->transform()->SetParent(root.Get(), false);
    // Set after the parent, because attaching with false keeps the local values and would shift a
    // world position set earlier.
    effect->transform()->SetPosition(position);
    effect->InitGameMessage();
    return effect;
}

void BagEventDisplayer::CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) {
    if (!record) return;
    GameCtl* game = GameCtl::Instance();
    BagCtl* bag = game && game->TableCtl ? game->TableCtl->GetBag(record->BagType) : nullptr;
    if (!bag) {
        engine::Log::Warningf("Pocket event {}: pocket {} is not on the table", record->ID,
                              static_cast<int>(record->BagType));
        return;
    }
    const engine::Vector3 at = bag->intoPos ? bag->intoPos->position() : bag->transform()->position();
    if (EventBase* effect = Make(record, at)) record->AddListener(effect);
}

EventBase* BagEventDisplayer::ExcuteAnEvent(const std::shared_ptr<BagEvent>& record,
                                            const engine::Vector3& position) {
    EventBase* effect = record ? Make(record, position) : nullptr;
    if (effect) effect->PlayExcute();
    return effect;
}

void BagEventDisplayer::ClearEvents() {
    if (!root) return;
    // A copy of the list, so that destroying children cannot disturb the loop.
    std::vector<engine::Transform*> children = root->children();
    for (engine::Transform* child : children) {
        engine::Log::Info("阐述" + child->gameObject()->name());
        engine::Destroy(child->gameObject());
    }
}
