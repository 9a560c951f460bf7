#pragma once
// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file in the
// target's folder (".<name>.billiards-tmp.XXXXXX"), which is flushed to disk, renamed over the target, and
// the folder is flushed. Afterwards the target holds either its old or its new content, never a mix. The
// rename replaces a link at the target's name rather than writing through it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/FileStamp.h"

namespace engine {

enum class LogLevel;

class AtomicFile {
  public:
    static constexpr std::string_view kMarker = ".billiards-tmp.";

    // Failures are logged and reported as false; the target is then unchanged. mode: the new file's
    // permissions. written, when given: the stamp of the file this write put in place, seen just after
    // the rename (nullopt when the write failed or the file there then is not the one written). The
    // writes still queued in SaveQueue are made first.
    static bool Write(const std::filesystem::path& target, std::string_view bytes, unsigned mode = 0644,
                      std::optional<FileStamp>* written = nullptr);

    // Write without waiting for SaveQueue: its writer thread makes the queued writes with it. The log
    // lines go to lines when given (for the thread that reports them), else to the log.
    using Lines = std::vector<std::pair<LogLevel, std::string>>;
    static bool WriteUnqueued(const std::filesystem::path& target, std::string_view bytes, unsigned mode,
                              std::optional<FileStamp>* written, Lines* lines);

    // The mkostemp template of target's temporary files: "." + its name + kMarker + "XXXXXX".
    static std::string TemporaryPattern(const std::filesystem::path& target);
    // The name of the file whose temporary file name is (the six letters and digits after the game's
    // own marker); empty when name is none.
    static std::string_view SavedNameOf(std::string_view name);
    static bool IsTemporaryName(std::string_view name) { return !SavedNameOf(name).empty(); }

    // A folder (relative to the data folder; empty for itself) where the program saves files, and
    // which of the names there are its own files. withSubfolders: its subfolders (to the depth the
    // saves reach) hold the program's files too.
    struct SavedPlace {
        std::filesystem::path folder;
        std::function<bool(std::string_view name)> saves;
        bool withSubfolders = false;
    };
    // Deletes the temporary files that writes cut short by a kill left in these places of the data
    // folder: only files with the marker whose saved name is one the place saves; nothing in any other
    // folder (links are neither followed nor deleted). Each one is logged. The number deleted.
    // (Waits for every queued write first.)
    static int RemoveLeftovers(const std::filesystem::path& dataFolder,
                               const std::vector<SavedPlace>& places);

    // Whether writes flush the file and its folder to disk (on by default). A throwaway data folder
    // (a headless run's own, removed at its end) may turn it off: the writes stay whole against a
    // crash of the process, only a power cut could lose them.
    static void SetDurable(bool durable);

    // Tests: called with the complete, flushed temporary file just before the rename. Returning false
    // stops the write there as a crash would: no rename, the temporary file is left behind.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& temporary)>;
    static void SetBeforeRenameHookForTests(BeforeRenameHook hook);
};

}  // namespace engine
