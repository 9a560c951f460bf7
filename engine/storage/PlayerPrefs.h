#pragma once
// The preferences store: small typed values by key, kept in memory and persisted as one JSON object
// in the data folder ("prefs.json": text as strings, integers as integers, floats with a decimal
// point; entries of any other kind, which other versions or programs may have put there, are kept as
// written and written back unchanged). The file is read on first use and written, atomically, by Save,
// readable by its owner only (it holds the account id); the program saves at a clean exit. A file that cannot
// be read is renamed aside
// (".unreadable-<UTC yyyyMMdd-HHmmss>", never deleted), logged, and the store starts empty.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    static constexpr std::string_view FileName = "prefs.json";

    // Getters give the fallback when the key is absent or holds another kind of value.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // The value of key whatever its kind (numbers as their decimal text); nullopt when absent.
    static std::optional<std::string> GetAsText(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    // A value that is not finite is refused (logged) and the key keeps its value.
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store when it changed since the last write; false (logged) when the write failed. A
    // text that is the last write's, with the file still that write's own (its stamp), is not written
    // again: those bytes are there.
    // Inside a Batch it only notes the save, which the batch's end makes. A queued save not yet done
    // is waited for first (its failure leaves its changes to write now).
    static bool Save();
    // The same save made through SaveQueue, off the caller's frame: a failure is logged as Save logs
    // it, then failureLine (the caller's own, when given), and the next save writes the changes again.
    static void SaveQueued(std::string failureLine = {});

    // Holds every save back until the outermost batch ends, which then writes once: the changes made
    // inside reach the file together or not at all (a kill in between leaves the file as before).
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Forgets unsaved changes and reads the file again now, as a restart would.
    static void Reload();
    // Forgets everything; the next call reads the file of the data folder in use then.
    static void ResetForTests();
};

}  // namespace engine
