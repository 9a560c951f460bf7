/*
 * Accepts a potted ball only for the trigger's own pocket; a payload of another type is refused
 * without an exception.
 */
#include "match/events/BagEventTrigger.h"

#include "core/WholeDefine.h"
#include "table/BagCtl.h"

bool BagEventTrigger::IsTriggerEnter(const std::any& payload) {
    const auto* pot = std::any_cast<WholeDefine::BallIntoBagParameter>(&payload);
    if (!pot || !pot->bagCtl) return false;
    return pot->bagCtl->bagType == BagType;
}
