/*
 * Holds one replaceable callback through which configuration code reads player levels without
 * depending on the code that stores them.
 */
#include "data/config/PlayerGrowthLevels.h"

#include "core/SingletonBase.h"

namespace {

PlayerGrowthLevels::Reader& Slot() {
    // Created on first use, so callers need no particular start-up order.
    static PlayerGrowthLevels::Reader reader;
    return reader;
}

}  // namespace

void PlayerGrowthLevels::SetReader(Reader reader) {
    // Registered only while the slot is empty, so replacing an installed reader adds no second
    // reset action.
    if (!Slot()) SingletonBaseRegistry::Register([] { Slot() = nullptr; });
    Slot() = std::move(reader);
}

bool PlayerGrowthLevels::HasReader() {
    return static_cast<bool>(Slot());
}

PlayerGrowthLevels PlayerGrowthLevels::Current() {
    return Slot() ? Slot()() : PlayerGrowthLevels{};
}
