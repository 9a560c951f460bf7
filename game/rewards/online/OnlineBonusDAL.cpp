/*
 * Reads the online bonuses' settings from a JSON table and keeps three saved lists: running
 * countdowns, completed bonuses and claimed ones. Every change loads a whole list, edits it and
 * writes it back through the shared helpers below. The running list alone has a copy in memory,
 * which SaveDurations sets and LoadDurations uses while the file's stamp still matches; a mutex
 * guards it. The Minus methods move a bonus from running to completed when its time is up, while
 * moving it on to claimed takes separate Remove and Add calls.
 */
#include "rewards/online/OnlineBonusDAL.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "data/config/GameConfigPath.h"
#include "data/io/SaveHelper.h"

namespace {

const std::string& DurationsFile() {
    return GameConfigPath::DATAONLINEBONUSDURATION;
}
const std::string& CompletedFile() {
    return GameConfigPath::DATACOMPLETEDONLINEBONUS;
}
const std::string& ClaimedFile() {
    return GameConfigPath::DATACLAIMEDONLINEBONUS;
}

using Durations = std::vector<OnlineBonusDurationEntity>;

// The running countdowns as this process last wrote them, with the ticket of their queued write,
// which tells the file's stamp just after it. The tick loads them every two seconds: a file that still
// shows that stamp holds that very text, so the list is taken without reading and parsing the file
// again. A file written since, by this game or any other program, shows another stamp and is read.
struct WrittenDurations {
    std::filesystem::path file;
    engine::SaveQueue::Ticket written;
    Durations list;
};

// Holds one copy for the whole process. It is empty before the first save and after a save whose
// list could not be kept.
struct KeptDurations {
    std::mutex mutex;
    std::optional<WrittenDurations> written;
};

KeptDurations& Kept() {
    // Created on first use, which the language makes thread-safe for a local static.
    static KeptDurations kept;
    return kept;
}

// Whether the list's text reads back to the very same values: ids of ASCII only (escaped without
// loss) and whole seconds that float holds exactly (written as "300.0").
bool ReadsBackTheSame(const Durations& list) {
    // Decides whether the list in memory may stand in for the file. A duration of 298 passes,
    // while 298.5 does not, and the next load then reads the file.
    for (const OnlineBonusDurationEntity& entry : list) {
        for (char c : entry.bonusID)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        // 16777216 is 2 to the power 24, up to which float holds every whole number. The
        // comparison is negated so that NaN is refused as well.
        if (!(std::abs(entry.duration) <= 16777216.0f) || std::trunc(entry.duration) != entry.duration)
            return false;
    }
    return true;
}

// Returns the copy in memory if it still matches the file, otherwise the parsed file. Without a
// path the result is nullopt, which differs from an empty list.
std::optional<Durations> LoadDurations(const std::string& file) {
    std::optional<engine::FileStamp> stamp;
    auto path = SavedFiles::InDataFolder(file, "SaveHelper", stamp);
    if (!path) return std::nullopt;
    if (stamp) {
        // The check above waited for the file's queued write: its ticket is ready.
        KeptDurations& kept = Kept();
        std::lock_guard lock(kept.mutex);
        // The order of the tests matters: the copy must exist before its fields are read, and the
        // ticket is asked for its stamp only once its write is done. The path is compared because
        // the single copy belongs to one file.
        if (kept.written && kept.written->file.native() == path->native() &&
            engine::SaveQueue::IsDone(kept.written->written) && kept.written->written.get().written == *stamp)
            return kept.written->list;
    }
    return SavedFiles::ReadJsonFile<Durations>(*path, engine::JsonMode::TypeNames);
}

// Queues the write first and takes the lock only to swap the copy, so turning the list into text
// does not hold up a load on another thread.
void SaveDurations(const Durations& list, const std::string& file) {
    auto path = SavedFiles::InDataFolder(file, "SaveHelper");
    engine::SaveQueue::Ticket written;
    if (path)
        written = SavedFiles::WriteJsonTextQueued(*path, engine::ToJson(list, engine::JsonMode::TypeNames));
    KeptDurations& kept = Kept();
    std::lock_guard lock(kept.mutex);
    if (path && ReadsBackTheSame(list)) {
        kept.written = WrittenDurations{*path, std::move(written), list};
    } else {
        // Drops the earlier copy, so that the next load goes to the file.
        kept.written.reset();
    }
}

// Sends running countdowns through the copy in memory and the other two lists straight to
// SaveHelper. The choice is made at compile time, so a new entity type takes the SaveHelper way by
// default. SaveList splits in the same way, and the two must agree.
template <typename Entity>
std::optional<std::vector<Entity>> LoadList(const std::string& file) {
    if constexpr (std::is_same_v<Entity, OnlineBonusDurationEntity>) {
        return LoadDurations(file);
    } else {
        return SaveHelper<std::vector<Entity>>().LoadFromJsonFile2(file);
    }
}

template <typename Entity>
void SaveList(const std::vector<Entity>& list, const std::string& file) {
    if constexpr (std::is_same_v<Entity, OnlineBonusDurationEntity>) {
        SaveDurations(list, file);
    } else {
        SaveHelper<std::vector<Entity>>().SaveToJsonFile2(list, file);
    }
}

// Returns the first entry with the id. A list that cannot be loaded and an id that is not in it
// both give nullopt.
template <typename Entity>
std::optional<Entity> FindEntry(const std::string& file, const std::string& bonusID) {
    auto list = LoadList<Entity>(file);
    if (!list) return std::nullopt;
    for (const Entity& entry : *list)
        if (entry.bonusID == bonusID) return entry;
    return std::nullopt;
}

// Adds at the end without looking for the same id, so adding twice leaves two entries, of which
// RemoveEntry takes away one per call. When no list loads, it starts a new one.
template <typename Entity>
void AppendEntry(const std::string& file, Entity entry) {
    auto list = LoadList<Entity>(file).value_or(std::vector<Entity>{});
    list.push_back(std::move(entry));
    SaveList(list, file);
}

// Removes the first entry of that id, if any, and rewrites the file.
template <typename Entity>
void RemoveEntry(const std::string& file, const std::string& bonusID) {
    auto list = LoadList<Entity>(file).value_or(std::vector<Entity>{});
    auto it = std::find_if(list.begin(), list.end(), [&](const Entity& e) { return e.bonusID == bonusID; });
    if (it != list.end()) list.erase(it);
    SaveList(list, file);
}

}  // namespace

// Creates the table reader on the first request and keeps it for later ones, so the setting
// getters below share one reader.
Velmora::IOModule::JsonTableFileLoader& OnlineBonusDAL::Table() {
    if (!table_)
        table_ = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_ONLINEBONUS,
                                                                  "root", "bonus", "bounusID");
    return *table_;
}

std::vector<std::string> OnlineBonusDAL::GetBonusKeys() {
    return Table().Keys();
}

float OnlineBonusDAL::GetDuration(const std::string& bonusID) {
    return Table().GetValue<float>(bonusID, "timeCounter");
}

int OnlineBonusDAL::GetItem(const std::string& bonusID) {
    return Table().GetValue<int>(bonusID, "itemID");
}

int OnlineBonusDAL::GetItemAmount(const std::string& bonusID) {
    return Table().GetValue<int>(bonusID, "itemAmount");
}

int OnlineBonusDAL::GetAD(const std::string& bonusID) {
    return Table().GetValue<int>(bonusID, "ad");
}

std::optional<std::vector<OnlineBonusDurationEntity>> OnlineBonusDAL::GetOnlineBonusDurationEntity() const {
    return LoadList<OnlineBonusDurationEntity>(DurationsFile());
}

std::optional<OnlineBonusDurationEntity> OnlineBonusDAL::GetOnlineBonusDurationEntity(
    const std::string& bonusID) const {
    return FindEntry<OnlineBonusDurationEntity>(DurationsFile(), bonusID);
}

bool OnlineBonusDAL::Exist() const {
    return SaveHelper<std::vector<OnlineBonusDurationEntity>>().isExist(DurationsFile());
}

// True only for the entry at the front of the running list, which is the oldest one left, as new
// entries go to the end.
bool OnlineBonusDAL::IsFirstDeltaTime(const std::string& bonusID) const {
    auto list = GetOnlineBonusDurationEntity();
    return list && !list->empty() && list->front().bonusID == bonusID;
}

void OnlineBonusDAL::AddOnlineBonusDurationEntity(const std::string& bonusID, float duration) const {
    AppendEntry(DurationsFile(), OnlineBonusDurationEntity{bonusID, duration});
}

// Changes the first entry with the id. An unknown id adds nothing, though the list is still
// written back.
void OnlineBonusDAL::UpdateOnlineBonusDurationEntity(const std::string& bonusID, float duration) const {
    auto list = GetOnlineBonusDurationEntity().value_or(std::vector<OnlineBonusDurationEntity>{});
    for (auto& entry : list) {
        if (entry.bonusID != bonusID) continue;
        entry.duration = duration;
        break;
    }
    SaveList(list, DurationsFile());
}

void OnlineBonusDAL::RemoveOnlineBonusDurationEntity(const std::string& bonusID) const {
    RemoveEntry<OnlineBonusDurationEntity>(DurationsFile(), bonusID);
}

// Writes an empty list instead of deleting the file.
void OnlineBonusDAL::RemoveAllOnlineBonusDurationEntity() const {
    SaveList(std::vector<OnlineBonusDurationEntity>{}, DurationsFile());
}

// Counts one bonus down and returns the time left, or kNoEntry if it is not running. With 300 left
// and a step of 2 it stores and returns 298; with 1.5 left it returns -0.5 and the bonus is
// completed.
float OnlineBonusDAL::MinusBonusDurationEntity(const std::string& bonusID, float deltaTime) const {
    auto entry = GetOnlineBonusDurationEntity(bonusID);
    if (!entry) return kNoEntry;
    const float left = entry->duration - deltaTime;
    if (left <= 0) {
        // Added to the completed list before it leaves the running one, so between the two calls
        // the bonus is in both lists, not in neither.
        AddCompletedOnlineBonusEntity(bonusID);
        RemoveOnlineBonusDurationEntity(bonusID);
    } else {
        UpdateOnlineBonusDurationEntity(bonusID, left);
    }
    return left;
}

// Counts all running bonuses down with one load and one save, however many there are, and returns
// the ids that ran out. With 300 and 1 left and a step of 2, the first stays at 298 and the second
// is finished; its surplus of 1 is not carried over to another bonus.
std::vector<std::string> OnlineBonusDAL::MinusAllBonusDurationEntity(float deltaTime) const {
    std::vector<std::string> finished;
    auto running = GetOnlineBonusDurationEntity().value_or(std::vector<OnlineBonusDurationEntity>{});
    // With nothing running, the tick writes no file.
    if (running.empty()) return finished;
    std::vector<OnlineBonusDurationEntity> still;
    for (auto& entry : running) {
        entry.duration -= deltaTime;
        if (entry.duration <= 0) {
            finished.push_back(entry.bonusID);
        } else {
            // Survivors keep their order, so when the front entry finishes, IsFirstDeltaTime
            // becomes true for the next one left.
            still.push_back(entry);
        }
    }
    SaveList(still, DurationsFile());
    if (finished.empty()) return finished;
    // The completed list is read only on a tick that adds to it (most ticks finish nothing).
    auto completed = GetCompletedOnlineBonusEntity().value_or(std::vector<CompletedOnlineBonusEntity>{});
    for (const std::string& bonusID : finished)
        completed.push_back({bonusID});
    SaveList(completed, CompletedFile());
    return finished;
}

std::optional<std::vector<CompletedOnlineBonusEntity>> OnlineBonusDAL::GetCompletedOnlineBonusEntity() const {
    return LoadList<CompletedOnlineBonusEntity>(CompletedFile());
}

std::optional<CompletedOnlineBonusEntity> OnlineBonusDAL::GetCompletedOnlineBonusEntity(
    const std::string& bonusID) const {
    return FindEntry<CompletedOnlineBonusEntity>(CompletedFile(), bonusID);
}

void OnlineBonusDAL::AddCompletedOnlineBonusEntity(const std::string& bonusID) const {
    AppendEntry(CompletedFile(), CompletedOnlineBonusEntity{bonusID});
}

void OnlineBonusDAL::RemoveCompletedOnlineBonusEntity(const std::string& bonusID) const {
    RemoveEntry<CompletedOnlineBonusEntity>(CompletedFile(), bonusID);
}

void OnlineBonusDAL::RemoveAllCompletedOnlineBonusEntity() const {
    SaveList(std::vector<CompletedOnlineBonusEntity>{}, CompletedFile());
}

std::optional<std::vector<ClaimedOnlineBonusEntity>> OnlineBonusDAL::GetClaimedOnlineBonusEntity() const {
    return LoadList<ClaimedOnlineBonusEntity>(ClaimedFile());
}

std::optional<ClaimedOnlineBonusEntity> OnlineBonusDAL::GetClaimedOnlineBonusEntity(
    const std::string& bonusID) const {
    return FindEntry<ClaimedOnlineBonusEntity>(ClaimedFile(), bonusID);
}

// Only appends to the claimed list; the caller has to take the bonus off the completed list with
// RemoveCompletedOnlineBonusEntity.
void OnlineBonusDAL::AddClaimedOnlineBonusEntity(const std::string& bonusID) const {
    AppendEntry(ClaimedFile(), ClaimedOnlineBonusEntity{bonusID});
}

void OnlineBonusDAL::RemoveClaimedOnlineBonusEntity(const std::string& bonusID) const {
    RemoveEntry<ClaimedOnlineBonusEntity>(ClaimedFile(), bonusID);
}

// Empties the claimed list only; running and completed bonuses stay as they are.
void OnlineBonusDAL::RemoveAllClaimedData() const {
    SaveList(std::vector<ClaimedOnlineBonusEntity>{}, ClaimedFile());
}
