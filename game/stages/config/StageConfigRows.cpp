/*
 * Parses a row's reward text into a map from combo to item and amount, which GetReward then
 * searches. Init has to run before the first lookup and again whenever Reward changes.
 */
#include "stages/config/StageConfigRows.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/TextParse.h"
#include "engine/core/Log.h"

void ComboReward::Init() {
    RewardDict.clear();
    if (Reward.empty()) return;
    for (std::string_view entry : SplitText(Reward, ',')) {
        auto numbers = SplitText(entry, '=');
        std::optional<int> combo, item, amount;
        // For "3=101=50,5=102" the first entry gives combo 3 item 101 and amount 50. The second
        // has only two parts, so its values stay unset and the check below rejects it.
        if (numbers.size() == 3) {
            combo = ParseInt32(numbers[0]);
            item = ParseInt32(numbers[1]);
            amount = ParseInt32(numbers[2]);
        }
        if (!combo || !item || !amount) {
            engine::Log::Errorf("Combo reward of stage {}: entry \"{}\" is not combo=itemID=amount; skipped",
                                StageID, std::string(entry));
            continue;
        }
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
