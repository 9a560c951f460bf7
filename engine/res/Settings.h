#pragma once
// Program settings: the resource "settings.json", then a user "settings.json" in the data folder
// (its members replace or add to those of the resource; one of another kind than the resource's value,
// such as {"backendAddress": 5}, is ignored and logged), then environment variables
// BILLIARDS_SETTING_<NAME> (the key upper-cased, e.g. BILLIARDS_SETTING_BACKENDADDRESS), which are
// read as the kind of value the key already has. A non-empty "dataDir" (from the resource or the
// environment) chooses the data folder when neither --data-dir nor BILLIARDS_DATA_DIR does.
// Secret values (IsSecret) are never logged; Dump masks them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

class Settings {
  public:
    static constexpr std::string_view FileName = "settings.json";
    static constexpr std::string_view EnvironmentPrefix = "BILLIARDS_SETTING_";
    static constexpr std::string_view Mask = "***";

    // Reads the three sources again. Called on first use.
    static void Load();

    static bool Has(std::string_view key);
    // The getters give the fallback when the key is absent or its value is not of that kind (text
    // holding a number counts as that number); a value of another kind is logged once per key.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0.0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static bool GetBool(std::string_view key, bool fallback = false);
    static std::vector<std::string> Keys();

    // Tests: replaces one value until the next Load or reset.
    static void Set(std::string_view key, Json value);

    // The request-signing password, keys, tokens and secrets of the SDKs, and database addresses.
    static bool IsSecret(std::string_view key);
    // All settings as one JSON text with every secret value replaced by "***".
    static std::string Dump();

    // Forgets everything; the next use loads again.
    static void ResetForTests();

    // The environment variable that overrides key.
    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
