#pragma once
// The shared mechanics of the game's save files: paths confined to the data folder, the file format
// (UTF-8 byte-order mark, JSON text, one line feed, written atomically) and the handling of a file
// whose text does not convert (logged and renamed aside, never deleted).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonSerialize.h"
#include "engine/storage/FileStamp.h"
#include "engine/storage/SaveQueue.h"

class SavedFiles {
  public:
    // The data folder as text, without a trailing separator.
    static std::string DataFolderText();

    // path as a file or folder inside the data folder: a relative path is taken under it, an absolute
    // one must lie in it. A path with a ".." segment, a NUL, or one that leads outside (also through a
    // link) is refused: logged with `what` (the caller's name), nullopt.
    static std::optional<std::filesystem::path> InDataFolder(std::string_view path, std::string_view what);
    // The same; stamp: the file's stamp when the check looked at it (a plain file name directly in the
    // data folder that is there and not a link), else nullopt.
    static std::optional<std::filesystem::path> InDataFolder(std::string_view path, std::string_view what,
                                                             std::optional<engine::FileStamp>& stamp);
    // The same, confined to the data folder's subfolder `subfolder` (which may not be a link out of it):
    // a relative path is still taken under the data folder.
    static std::optional<std::filesystem::path> InDataSubfolder(std::string_view path,
                                                                std::string_view subfolder,
                                                                std::string_view what);

    // Writes BOM + json + "\n" atomically, creating the file's folder when it is missing. A failure is
    // logged and gives false; the previous file then stays as it was. written: see AtomicFile::Write.
    static bool WriteJsonText(const std::filesystem::path& file, std::string_view json,
                              std::optional<engine::FileStamp>* written = nullptr);
    // The same write queued (engine::SaveQueue): the folder is made now, the file is written off the
    // caller's frame; a failure is logged with the same lines. The ticket tells the outcome.
    static engine::SaveQueue::Ticket WriteJsonTextQueued(const std::filesystem::path& file,
                                                         std::string_view json);

    // Renames an unreadable file to "<name>.unreadable-<UTC yyyyMMdd-HHmmss>" and logs why.
    static void MoveAside(const std::filesystem::path& file, std::string_view reason);

    // The record of a save file. nullopt when the file is missing (no log), and when its text does not
    // convert: then the file is moved aside and the failure logged.
    template <typename T>
    static std::optional<T> ReadJsonFile(const std::filesystem::path& file, engine::JsonMode mode) {
        auto document = ReadDocument(file);
        if (!document) return std::nullopt;
        auto result = engine::TryFromJsonValue<T>(*document, mode);
        if (!result.error.empty()) {
            MoveAside(file, result.error);
            return std::nullopt;
        }
        return std::move(result.value);
    }

    // The file's identity on disk (device, inode, size, change times); empty when it is missing. Saves
    // replace their file whole, so a file written again has another stamp.
    static std::string DiskStamp(const std::filesystem::path& file);

    // Keeps a preference text that does not convert under key + ".unreadable-<stamp>", removes key,
    // flushes the store and logs why.
    static void MovePreferenceAside(const std::string& key, const std::string& text, std::string_view reason);

    static std::string UnreadableSuffix();

  private:
    static std::optional<std::filesystem::path> Confined(std::string_view path, std::string_view subfolder,
                                                         std::string_view what,
                                                         std::optional<engine::FileStamp>* stamp);
    // The parsed text of a save file, parsed again only when it changed (its stamp, or its text while it
    // was changed too recently for the stamp to tell); null when it is missing, and when it is empty or
    // does not parse (then moved aside).
    static std::shared_ptr<const engine::Json> ReadDocument(const std::filesystem::path& file);
    static bool IsBlank(std::string_view text);
};
