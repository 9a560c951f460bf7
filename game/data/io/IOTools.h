#pragma once
// Whole-file text access for the scripts. Paths must lie in the data folder (absolute, or relative to
// it); others, and any path with "..", are refused and logged.
#include <string>

#include "core/SingletonBase.h"

class IOTools : public SingletonBase<IOTools> {
  public:
    // The whole text, or "" when there is no such file.
    std::string ReadFile(const std::string& filePath) const;
    // Creates dirPath (with missing parents) when needed and replaces dirPath + "/" + fileName with
    // text, atomically. False (logged) when nothing was written.
    bool WriteFile(const std::string& dirPath, const std::string& fileName, const std::string& text) const;
    bool IsFileExist(const std::string& filePath) const;
};
