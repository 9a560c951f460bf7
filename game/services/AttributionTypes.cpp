/*
 * Maps a parameter key to its JSON name through a table indexed by the key's number.
 */
#include "services/AttributionTypes.h"

#include <array>

namespace {

// The order must follow AttributionKey's numbers: CueID = 6 reads the seventh entry.
constexpr std::array<std::string_view, 14> kKeyNames = {
    "CheckpointID", "CheckpointType", "AdsType",   "BagRewardID",       "PowerValue", "Point",  "CueID",
    "TableID",      "FieldID",        "RingIndex", "TargetBallIntoBag", "StakeType",  "ItemID", "Count",
};

}  // namespace

std::string_view AttributionKeyName(AttributionKey key) {
    const auto index = static_cast<size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{};
}
