#pragma once
// An editable row table ({root: {node: [rows]}}, rows found by a key cell read as text), used for the
// pocket-event schedules: read from a resource or a text, cells changed, the whole table saved.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"

// A cell read as a number that holds none (or a row that is not there): the caller skips the row, so
// that a corrupt schedule never turns into a real pocket site or event id (0 is both).
class ConfigCellError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ConfigHelper {
  public:
    ConfigHelper(const std::string& fileName, std::string rootName, std::string nodeName,
                 std::string keyName);
    ConfigHelper(const std::string& json, std::string rootName, std::string nodeName, std::string keyName,
                 bool isAndroid);

    // The first row whose key cell reads as key; null when none.
    engine::Json* GetJsonData(const std::string& key);
    engine::Json* GetJsonData(int row);
    bool Exists(const std::string& key) { return GetJsonData(key) != nullptr; }

    // Cell texts; a missing row or cell gives "" with a log line.
    std::string GetValue(const std::string& key, const std::string& fieldName);
    std::string GetStringValue(const std::string& key, const std::string& fieldName) {
        return GetValue(key, fieldName);
    }
    // A cell that is not a 32-bit whole number (or a missing row or cell) throws ConfigCellError.
    int GetIntValue(const std::string& key, const std::string& fieldName);
    // INT_MIN when the node member is not an array.
    int GetIntValue(int row, const std::string& fieldName);
    // Splits at every match of splitSymbol, a case-insensitive regular expression; empty pieces stay
    // ("1x2x" gives "1", "2", "").
    std::vector<std::string> GetStringArrayValue(const std::string& key, const std::string& fieldName,
                                                 const std::string& splitSymbol);
    std::vector<std::string> GetKeys();

    void SetValue(const std::string& key, const std::string& fieldName, const std::string& value);
    void SetValue(int row, const std::string& fieldName, const std::string& value);

    std::string ToJson() const;
    // Writes fileName + ".json" (a full path without extension), UTF-8 without byte-order mark.
    bool Save(const std::string& fileName) const;

  private:
    engine::Json* Rows();
    static int ParseInt(const std::string& text, const std::string& where);

    engine::Json _jd;
    std::string rootName, nodeName, keyName;
};
