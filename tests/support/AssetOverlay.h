#pragma once
// The shipped resources with some files replaced, for one test: a copy of the source tree's assets/
// in a temporary folder is the resource root while the overlay lives; Put replaces or adds a file.
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

class AssetOverlay {
  public:
    AssetOverlay();
    ~AssetOverlay();
    AssetOverlay(const AssetOverlay&) = delete;
    AssetOverlay& operator=(const AssetOverlay&) = delete;

    // relative carries its extension ("Json/Map/Levels.json").
    void Put(const std::string& relative, std::string_view text) const;
    // The text of a file of the copy.
    std::string Read(const std::string& relative) const;
    const std::filesystem::path& Root() const { return root; }

    // The shipped level chain with every three-star level made a normal stage node of the same id:
    // the main road of normal stages, every fifth level a reward stage.
    void PutNormalStageChain() const;

  private:
    std::filesystem::path folder;
    std::filesystem::path root;
    std::filesystem::path previous;
};

}  // namespace test
