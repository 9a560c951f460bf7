#pragma once
// A checked resource path: relative, '/'-separated, without ".." and without extension, under a
// root folder (the resource root, or a bundle's folder).
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourcePath {
  public:
    // nullopt when the path is refused (empty, absolute, with "..", with a NUL); reason says why.
    static std::optional<ResourcePath> Make(std::string_view path, const std::filesystem::path& root,
                                            std::string* reason = nullptr);

    // The normalised path, as in "Json/L_Cue".
    const std::string& Path() const { return path; }
    // Its last segment, the asset's name.
    std::string Name() const;
    const std::filesystem::path& Root() const { return root; }

    // Root / Path + extension (extension with its dot, e.g. ".json"; may be empty).
    std::filesystem::path File(std::string_view extension) const;
    // The first of the extensions for which a regular file exists; none (logged) when that file, or a
    // folder on its way, is a link leading outside the root.
    std::optional<std::filesystem::path> FindFile(std::initializer_list<std::string_view> extensions) const;

  private:
    ResourcePath(std::string path, std::filesystem::path root)
        : path(std::move(path)), root(std::move(root)) {}

    std::string path;
    std::filesystem::path root;
};

}  // namespace engine
