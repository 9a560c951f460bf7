#pragma once
// Files in the data folder by name (the saved pocket-event schedules): the stage editor writes them,
// the pocket events read them. Names leading outside the data folder are refused and logged.
#include <string>

class IOUtil {
  public:
    // The data folder + "/" + fileName.
    static std::string GetFullPath(const std::string& fileName);
    static bool isExist(const std::string& filePath);
    // The whole text (a leading byte-order mark left out); "" (logged) when the file is missing.
    static std::string LoadFromJsonFile(const std::string& filePath);
};
