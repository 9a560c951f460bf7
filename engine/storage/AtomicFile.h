#pragma once
// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file in the
// target's folder, which is flushed to disk, renamed over the target, and the folder is flushed.
// Afterwards the target holds either its old or its new content, never a mix.
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Failures are logged and reported as false; the target is then unchanged.
    static bool Write(const std::filesystem::path& target, std::string_view bytes);

    // Tests: called with the complete, flushed temporary file just before the rename. Returning false
    // stops the write there as a crash would: no rename, the temporary file is left behind.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& temporary)>;
    static void SetBeforeRenameHookForTests(BeforeRenameHook hook);
};

}  // namespace engine
