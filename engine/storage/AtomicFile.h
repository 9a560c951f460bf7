#pragma once
// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file in the
// target's folder (".<name>.XXXXXX"), which is flushed to disk, renamed over the target, and the folder
// is flushed. Afterwards the target holds either its old or its new content, never a mix. The rename
// replaces a link at the target's name rather than writing through it.
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Failures are logged and reported as false; the target is then unchanged. mode: the new file's
    // permissions.
    static bool Write(const std::filesystem::path& target, std::string_view bytes, unsigned mode = 0644);

    // Whether name is one of the temporary files Write makes.
    static bool IsTemporaryName(std::string_view name);
    // Deletes the temporary files that writes cut short by a kill left in folder and its subfolders
    // (links are neither followed nor deleted); each one is logged. The number deleted.
    static int RemoveLeftovers(const std::filesystem::path& folder);

    // Tests: called with the complete, flushed temporary file just before the rename. Returning false
    // stops the write there as a crash would: no rename, the temporary file is left behind.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& temporary)>;
    static void SetBeforeRenameHookForTests(BeforeRenameHook hook);
};

}  // namespace engine
