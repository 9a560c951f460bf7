/*
 * Turns path text into a normalised relative path and looks for its file under a root. Make judges
 * the text alone; FindFile then checks the disk, because a path without ".." can still leave the
 * root through a link.
 */
#include "engine/res/ResourcePath.h"

#include <sys/stat.h>

#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Both slashes separate segments, and empty and "." segments are dropped: "Json\\.//L_Cue/"
// becomes "Json/L_Cue".
std::optional<ResourcePath> ResourcePath::Make(std::string_view path, const std::filesystem::path& root,
                                               std::string* reason) {
    auto refuse = [&](const char* why) -> std::optional<ResourcePath> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (path.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return refuse("it is absolute");
    // Catches drive letters such as "C:cue", which start with no slash.
    if (path.size() >= 2 && path[1] == ':') return refuse("it is absolute");
    std::string normalised;
    size_t start = 0;
    // The last segment sets end to the size and start one past it, which ends the loop. An empty
    // path makes one round and is refused below.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment == "..") return refuse("it leaves the resource folder (\"..\")");
        if (!segment.empty() && segment != ".") {
            if (!normalised.empty()) normalised += '/';
            normalised += segment;
        }
        start = end + 1;
    }
    if (normalised.empty()) return refuse("it is empty");
    return ResourcePath(std::move(normalised), root);
}

namespace {

// Whether file, with every link resolved, still lies in root (itself resolved: the root may be a link).
bool InsideRoot(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code error;
    auto resolvedRoot = std::filesystem::canonical(root, error);
    if (error) return false;
    auto resolved = std::filesystem::canonical(file, error);
    if (error) return false;
    auto f = resolved.begin();
    // Comparing part by part, not as text, keeps "/data/assets2/x" from passing as inside
    // "/data/assets".
    for (const auto& part : resolvedRoot) {
        if (f == resolved.end() || *f != part) return false;
        ++f;
    }
    return true;
}

}  // namespace

std::string ResourcePath::Name() const {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::filesystem::path ResourcePath::File(std::string_view extension) const {
    std::filesystem::path file = root / path;
    // Appends to the name as it is, so a dot already in it survives: "cue.v2" with ".json" gives
    // "cue.v2.json".
    file += extension;
    return file;
}

std::optional<std::filesystem::path> ResourcePath::FindFile(
    std::initializer_list<std::string_view> extensions) const {
    // The candidates are checked as plain strings: a path object is made only for the one found.
    const std::string base = File("").native();
    std::string candidate;
    for (auto extension : extensions) {
        candidate.assign(base).append(extension);
        struct stat status {};
        // stat follows links, so a link to a regular file gets through here and its target is
        // checked next.
        if (::stat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        std::filesystem::path file(candidate);
        if (!InsideRoot(file, root)) {
            Log::Errorf("Resource file {} refused: a link leads outside the resource folder {}",
                        file.string(), root.string());
            // Ends the search; later extensions are not tried once a match leads outside.
            return std::nullopt;
        }
        return file;
    }
    return std::nullopt;
}

}  // namespace engine
