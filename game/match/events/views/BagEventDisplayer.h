#pragma once
// The event view: puts the table objects of pocket-event records on their pockets, or plays them at
// once at a point, all under one root so that a clear takes every one of them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/events/IBagEventListener.h"

class BagEventDisplayer : public engine::Behaviour, public IBagEventListener {
  public:
    engine::Ref<engine::Transform> root;

    void CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) override;
    EventBase* ExcuteAnEvent(const std::shared_ptr<BagEvent>& record,
                             const engine::Vector3& position) override;
    void ClearEvents() override;

  private:
    EventBase* Make(const std::shared_ptr<BagEvent>& record, const engine::Vector3& position);
};
