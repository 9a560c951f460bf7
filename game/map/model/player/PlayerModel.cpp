/*
 * Loads the level and title tables, restores the saved player state and turns experience into
 * levels and titles. AddExp calls Levelup for each threshold paid, and Levelup calls Titleup at
 * the listed levels; listeners hear of each change. Experience from a report takes a detour:
 * OweExp records it in the preferences, and SettleOwedExp later moves it into the player state.
 * Listeners are held as plain pointers and not owned, so they must be removed before they are
 * destroyed.
 */
#include "map/model/player/PlayerModel.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "map/model/TableRows.h"

namespace {

int64_t ExpCell(const engine::Json& row) {
    std::string text = TableRows::Cell(row, "exp");
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "120" passes, while "12.5" stops at the dot and is
    // refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Errorf("{}: level {} has no whole \"exp\" (\"{}\")", GameConfigPath::JSONFILE_PLAYERINFO,
                            TableRows::Cell(row, "id"), engine::JsonExcerpt(text, 40));
        // The zero still fills the level's slot, so later entries keep matching their levels;
        // AddExp stops climbing when it meets it.
        return 0;
    }
    return value;
}

}  // namespace

PlayerModel::PlayerModel() {
    InitEntity();
}

void PlayerModel::InitEntity() {
    // Starting from an empty record keeps a second call from appending the tables twice.
    _entity = PlayerVO{};
    auto levels = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_PLAYERINFO,
                                                                   "root", "levels", "id");
    TableRows::ForEach(*levels, [&](const engine::Json& row) { _entity.arrExp.push_back(ExpCell(row)); });
    auto titles = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_PLAYERTITLE,
                                                                   "root", "playerTitle", "id");
    TableRows::ForEach(*titles, [&](const engine::Json& row) {
        _entity.arrTitles.push_back(TableRows::Cell(row, "title"));
    });

    auto saved = SaveHelper<PlayerPO>().LoadFromJsonFile2(GameConfigPath::DATAFILE_PLAYERINFO);
    // Even without a saved state the preferences may hold a grant that was never added.
    if (!saved) {
        SettleOwedExp();
        return;
    }
    _entity.po = *saved;
    // A level or title beyond shorter tables would index past them; it is brought back into range.
    int maxLevel = std::max(1, static_cast<int>(_entity.arrExp.size()));
    // An empty table still gives 0 here, because std::clamp needs a lower bound that is not above
    // the upper one.
    int maxTitle = std::max(0, static_cast<int>(_entity.arrTitles.size()) - 1);
    PlayerPO& po = _entity.po;
    if (po.curLevel < 1 || po.curLevel > maxLevel || po.curTitleIndex < 0 || po.curTitleIndex > maxTitle) {
        engine::Log::Errorf("{}: level {} / title {} lie outside the tables; kept within them",
                            GameConfigPath::DATAFILE_PLAYERINFO, po.curLevel, po.curTitleIndex);
        po.curLevel = std::clamp(po.curLevel, 1, maxLevel);
        po.curTitleIndex = std::clamp(po.curTitleIndex, 0, maxTitle);
    }
    // Runs after the range check, since AddExp looks up the threshold by the current level.
    SettleOwedExp();
}

// With 4 in the store and 6 in the saved state the new number is 7. If 50 is still owed and 30 is
// added, the store holds 80 under the newer number, and one settlement covers both.
void PlayerModel::OweExp(int64_t exp) const {
    if (exp <= 0) return;
    // Numbered past both the store's last grant and this state's, so that a store emptied since
    // (a backup of the saves) does not reuse a number the state already holds.
    const int id = std::max(engine::PlayerPrefs::GetInt(OwedExpIdKey), _entity.po.grantedExpId) + 1;
    const int64_t owed = engine::PlayerPrefs::GetInt(OwedExpKey) + exp;
    engine::PlayerPrefs::SetInt(OwedExpIdKey, id);
    engine::PlayerPrefs::SetInt(OwedExpKey, static_cast<int>(std::min<int64_t>(owed, INT32_MAX)));
    engine::PlayerPrefs::Save();
}

void PlayerModel::SettleOwedExp(const Callback& isLevelup, const Callback& isTitleUp) {
    const int id = engine::PlayerPrefs::GetInt(OwedExpIdKey);
    const int owed = engine::PlayerPrefs::GetInt(OwedExpKey);
    // A higher number in the store means the grant is not yet in this state. Otherwise any amount
    // left there was already added, and it is only cleared below.
    if (id > _entity.po.grantedExpId) {
        // The number goes with the experience into the one write of this state.
        _entity.po.grantedExpId = id;
        // Until this state is on disk the store keeps what it owes.
        if (!(owed > 0 ? AddExp(owed, isLevelup, isTitleUp) : Save())) return;
    } else if (isLevelup) {
        // With no new grant the caller still gets its one answer.
        isLevelup(false);
    }
    // Clearing comes after the state is written. A kill in between leaves an amount whose number
    // is already held, so the next settlement drops it instead of adding it again.
    if (owed != 0) {
        engine::PlayerPrefs::SetInt(OwedExpKey, 0);
        engine::PlayerPrefs::Save();
    }
}

std::string PlayerModel::Title() const {
    // A negative index becomes a huge size_t, so the one comparison catches it too.
    size_t index = static_cast<size_t>(_entity.po.curTitleIndex);
    return index < _entity.arrTitles.size() ? _entity.arrTitles[index] : std::string();
}

int64_t PlayerModel::MaxExp() const {
    size_t index = static_cast<size_t>(_entity.po.curLevel - 1);
    return index < _entity.arrExp.size() ? _entity.arrExp[index] : 0;
}

// With thresholds 100, 150 and 200, a level 1 player holding 80 who gains 200 has 280, pays 100
// and 150, and ends at level 3 with 30.
bool PlayerModel::AddExp(int64_t exp, const Callback& isLevelup, const Callback& isTitleUp) {
    PlayerPO& po = _entity.po;
    po.curExp += exp;
    bool leveled = false;
    while (true) {
        int64_t threshold = MaxExp();
        if (threshold <= 0) {
            // A zero threshold would never let the experience fall below it.
            engine::Log::Errorf("PlayerModel.AddExp: level {} has no positive threshold; experience kept",
                                po.curLevel);
            break;
        }
        if (po.curExp < threshold) break;
        // Each pass takes off a positive amount, so the loop ends even when Levelup refuses at the
        // top level.
        po.curExp -= threshold;
        // Levelup stands first because || would skip the call once leveled is true.
        leveled = Levelup(isTitleUp) || leveled;
    }
    if (isLevelup) isLevelup(leveled);
    // The loop runs over a copy so that a listener may add or remove listeners while it is called.
    auto listeners = _listeners;
    for (IPlayerListener* listener : listeners)
        listener->UpdateExp(po.curExp);
    return Save();
}

bool PlayerModel::Levelup(const Callback& isTitleup) {
    PlayerPO& po = _entity.po;
    if (po.curLevel >= static_cast<int>(_entity.arrExp.size())) {
        engine::Log::Error("已经最大等级");
        return false;
    }
    ++po.curLevel;
    auto listeners = _listeners;
    for (IPlayerListener* listener : listeners)
        listener->UpdateLevel(po.curLevel);
    bool titleUp = false;
    // Reaching level 4 tries for a title and reaching 5 does not, but the callback hears the
    // answer in both cases.
    if (std::find(std::begin(arrLevelTitle), std::end(arrLevelTitle), po.curLevel) != std::end(arrLevelTitle))
        titleUp = Titleup();
    if (isTitleup) isTitleup(titleUp);
    return true;
}

bool PlayerModel::Titleup() {
    PlayerPO& po = _entity.po;
    // The size is cast before the subtraction; unsigned, a table with fewer than two titles would
    // wrap to a huge limit. Ten titles let the index rise to 8.
    bool rose = po.curTitleIndex < static_cast<int>(_entity.arrTitles.size()) - 2;
    if (rose) {
        ++po.curTitleIndex;
        auto listeners = _listeners;
        for (IPlayerListener* listener : listeners)
            listener->UpdateTitle(Title());
    }
    // This can write in the middle of AddExp's loop. curExp then already contains the whole gain
    // less the thresholds paid, so the saved state loses none of it.
    Save();
    return rose;
}

bool PlayerModel::Save() const {
    return SaveHelper<PlayerPO>().SaveToJsonFile2(_entity.po, GameConfigPath::DATAFILE_PLAYERINFO);
}

void PlayerModel::AddListner(IPlayerListener* listener) {
    _listeners.push_back(listener);
}

void PlayerModel::RemoveListener(IPlayerListener* listener) {
    // Erases each entry of this listener, even if it was added more than once.
    std::erase(_listeners, listener);
}
