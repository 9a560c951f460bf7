#pragma once
// A fresh data folder whose "assets" subfolder is the resource root for one test: shipped files go
// under assets/, saved files beside it in the data folder.
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/framework/IOModule.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"
#include "support/TempDataFolder.h"

namespace test {

class TempAssetRoot {
  public:
    TempAssetRoot() : previous(engine::Resources::Root()) {
        engine::Resources::SetRoot(folder.Path() / "assets");
    }
    ~TempAssetRoot() { engine::Resources::SetRoot(previous); }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    // A shipped resource; relative carries its extension ("Json/L_Map.json").
    void PutAsset(const std::string& relative, std::string_view text) {
        Write(folder.Path() / "assets" / relative, text);
        ResourceFileReaderFactory::ForgetTables();
    }
    // A file in the data folder.
    void PutSaved(const std::string& name, std::string_view text) { Write(folder.Path() / name, text); }
    std::filesystem::path Saved(std::string_view name) const { return folder.File(name); }

    TempDataFolder folder;

  private:
    static void Write(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(path, text));
    }
    std::filesystem::path previous;
};

}  // namespace test
