#pragma once
// The game's text table ("Json/L_Language"): the Chinese text of a key.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/json/JsonRecord.h"

struct Language {
    std::string key;
    std::string cn;
    std::string en;
    ENGINE_JSON_RECORD(Language, key, cn, en)
};

class LocalizationManager {
  public:
    static inline const std::string chinese = "Chinese";
    static inline const std::string english = "English";
    static inline const std::string language = chinese;

    static LocalizationManager& Instance();

    // nullopt for a key the table lacks.
    std::optional<std::string> GetText(const std::string& key) const;
    // The row's text in a language: cn for Chinese, en for English, nullopt for any other.
    static std::optional<std::string> TextIn(const Language& row, const std::string& language);
    std::optional<std::string> GetImage(const std::string& key) const;

    std::unordered_map<std::string, Language> dic;

  private:
    LocalizationManager();
};

// The text a window shows for a key of the text table: none (empty) where the table lacks it.
std::string LocalText(const std::string& key);
