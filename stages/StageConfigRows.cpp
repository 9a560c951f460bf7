/*
 * Parses a stage's combo rewards from comma-separated combo=itemID=amount entries into a
 * dictionary keyed by combo, and answers lookups from it. Init must run once Reward is filled and
 * before GetReward, which reads only the dictionary. A malformed or repeated entry is logged and
 * left out while the others still load.
 */
#include "stages/StageConfigRows.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace {

// The parts are views into text, which must outlive them. Empty parts are kept: "5=" gives "5" and
// "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to stop at the very end refuses "12x"; a number too big for int fails
    // through ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

void ComboReward::Init() {
    // Without this, a second Init would report its own earlier entries as repeats.
    RewardDict.clear();
    // Split turns an empty text into one empty part, which would be logged as a bad entry.
    if (Reward.empty()) return;
    for (std::string_view entry : Split(Reward, ',')) {
        auto numbers = Split(entry, '=');
        std::optional<int> combo, item, amount;
        if (numbers.size() == 3) {
            combo = ParseInt(numbers[0]);
            item = ParseInt(numbers[1]);
            amount = ParseInt(numbers[2]);
        }
        if (!combo || !item || !amount) {
            engine::Log::Errorf("Combo reward of stage {}: entry \"{}\" is not combo=itemID=amount; skipped",
                                StageID, std::string(entry));
            continue;
        }
        // With "3=10=1,3=11=2", combo 3 keeps item 10.
        if (!RewardDict.try_emplace(*combo, WholeDefine::KeyValue(*item, *amount)).second)
            engine::Log::Errorf("Combo reward of stage {}: combo {} repeats; the first entry stays", StageID,
                                *combo);
    }
}

std::optional<WholeDefine::KeyValue> ComboReward::GetReward(int combo) const {
    auto it = RewardDict.find(combo);
    if (it == RewardDict.end()) return std::nullopt;
    return it->second;
}
