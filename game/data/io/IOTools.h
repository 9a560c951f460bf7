#pragma once
// Whole-file text access for the scripts, confined to the game's own saves: files must lie in the
// "Datas/" folder of the data folder (absolute paths, or relative to the data folder), so that a script
// never reaches the signing key, the settings or the preferences. Other paths, any path with "..", and
// any that a link leads elsewhere are refused and logged.
#include <string>

#include "core/SingletonBase.h"

class IOTools : public SingletonBase<IOTools> {
  public:
    static constexpr const char* Folder = "Datas";

    // The whole text, or "" when there is no such file.
    std::string ReadFile(const std::string& filePath) const;
    // Creates dirPath (with missing parents) when needed and replaces dirPath + "/" + fileName with
    // text, atomically. False (logged) when nothing was written.
    bool WriteFile(const std::string& dirPath, const std::string& fileName, const std::string& text) const;
    bool IsFileExist(const std::string& filePath) const;
};
