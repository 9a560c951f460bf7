/*
 * Swaps the process-wide data folder for the lifetime of one object. Both ends set the path first
 * and reset the stores after it, so that preferences and settings do not carry over from the other
 * folder.
 */
#include "support/TempDataFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/res/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveQueue.h"

namespace test {
namespace {

void ResetStores() {
    engine::PlayerPrefs::ResetForTests();
    engine::Settings::ResetForTests();
}

}  // namespace

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "billiards-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer that ends in a
    // null.
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    path = name.data();
    previous = engine::DataFolder::ExplicitPath();
    engine::DataFolder::SetPath(path);
    ResetStores();
}

TempDataFolder::~TempDataFolder() {
    engine::SaveQueue::Flush();  // nothing queued is left to write into the removed folder
    engine::DataFolder::SetPath(previous);
    ResetStores();
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

}  // namespace test
