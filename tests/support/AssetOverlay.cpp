/*
 * Gives a test a private, writable asset tree. The constructor copies the source assets, not the
 * root in use, into a new temporary folder and then switches the resource root to it. Put writes
 * there and afterwards calls ForgetTables; the destructor undoes the switch.
 */
#include "support/AssetOverlay.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "core/framework/IOModule.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"

namespace test {
namespace {

// The text with every occurrence of from replaced by to.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

AssetOverlay::AssetOverlay() : previous(engine::Resources::Root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "billiards-assets-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp fills in the X characters in place, so it needs a writable, terminated buffer.
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    folder = name.data();
    root = folder / "assets";
    std::filesystem::copy(engine::Resources::SourceRoot(), root, std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(root);
}

AssetOverlay::~AssetOverlay() {
    // Restored before the deletion, so the resource root never names a removed folder.
    engine::Resources::SetRoot(previous);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void AssetOverlay::Put(const std::string& relative, std::string_view text) const {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine::Files::WriteAllText(path, text)) << path;
    ResourceFileReaderFactory::ForgetTables();
}

std::string AssetOverlay::Read(const std::string& relative) const {
    auto text = engine::Files::ReadAllText(root / relative);
    EXPECT_TRUE(text) << relative;
    return text.value_or("");
}

void AssetOverlay::PutNormalStageChain() const {
    // The trailing comma keeps a type such as 60 from matching.
    for (const char* table : {"Json/Map/Levels.json", "Json/Map/NewLevels.json"})
        Put(table, ReplaceAll(Read(table), "\"type\": 6,", "\"type\": 1,"));
}

}  // namespace test
