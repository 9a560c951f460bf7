/*
 * Loads a JSON row table, finds rows by key or index, and reads, splits or changes their cells in
 * memory until Save writes the whole document. Every lookup passes through Rows, which walks root
 * and node anew, so a table that failed to load acts as one without rows. Text getters answer
 * missing data with an empty string, while the integer getters pass that string to ParseInt, which
 * throws.
 */
#include "core/ConfigHelper.h"

#include <charconv>
#include <climits>
#include <regex>

#include "core/framework/IOModule.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/storage/AtomicFile.h"

using Velmora::IOModule::CellText;

namespace {
// Bad JSON is logged and replaced by an empty object, so construction does not fail and later
// lookups find nothing.
engine::Json ParseOrEmpty(std::string_view text, const std::string& what) {
    std::string error;
    auto document = engine::ParseJson(text, &error);
    if (!document) {
        engine::Log::Errorf("Row table {} could not be read: {}", what, error);
        return engine::Json::object();
    }
    return std::move(*document);
}
}  // namespace

// In the body the three names mean the parameters, already moved from; reach the members through
// this->. A resource that is not found gives an empty table without a log line here.
ConfigHelper::ConfigHelper(const std::string& fileName, std::string rootName, std::string nodeName,
                           std::string keyName)
    : rootName(std::move(rootName)), nodeName(std::move(nodeName)), keyName(std::move(keyName)) {
    auto asset = engine::Resources::Load<engine::TextAsset>(fileName);
    _jd = asset ? ParseOrEmpty(asset->text(), fileName) : engine::Json::object();
}

// The fifth argument selects this overload: with it the first string is JSON text, without it a
// resource name. Its value makes no difference.
ConfigHelper::ConfigHelper(const std::string& json, std::string rootName, std::string nodeName,
                           std::string keyName, bool isAndroid)
    : rootName(std::move(rootName)), nodeName(std::move(nodeName)), keyName(std::move(keyName)) {
    _jd = ParseOrEmpty(json, "text");
}

// Gives the node member whatever its type, so callers test is_array themselves. The pointer leads
// into _jd, and edits through it change what Save writes.
engine::Json* ConfigHelper::Rows() {
    if (!_jd.is_object()) return nullptr;
    auto root = _jd.find(rootName);
    if (root == _jd.end() || !root->is_object()) return nullptr;
    auto node = root->find(nodeName);
    if (node == root->end()) return nullptr;
    return &*node;
}

// Scans from the top, passing over rows that are not objects or lack the key cell. Of two rows
// with the same key, the later can be reached only by index.
engine::Json* ConfigHelper::GetJsonData(const std::string& key) {
    engine::Json* rows = Rows();
    if (!rows || !rows->is_array()) return nullptr;
    for (auto& row : *rows) {
        if (!row.is_object()) continue;
        auto cell = row.find(keyName);
        if (cell != row.end() && CellText(*cell) == key) return &row;
    }
    return nullptr;
}

// The row returned may be something other than an object; callers check that before looking for a
// field.
engine::Json* ConfigHelper::GetJsonData(int row) {
    engine::Json* rows = Rows();
    if (!rows || !rows->is_array() || row < 0 || static_cast<size_t>(row) >= rows->size()) return nullptr;
    return &(*rows)[static_cast<size_t>(row)];
}

int ConfigHelper::ParseInt(const std::string& text, const std::string& where) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text: "12x" parses as 12 but stops at the x and
    // throws. Empty text, a leading space or plus sign, and 99999999999 throw too.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw ConfigCellError("Row table cell " + where + " is not a whole number: '" + text + "'");
    return value;
}

// Only a missing row is logged; a row without the field gives an empty string silently.
std::string ConfigHelper::GetValue(const std::string& key, const std::string& fieldName) {
    engine::Json* row = GetJsonData(key);
    if (!row) {
        engine::Log::Warningf("Row table has no row {}", key);
        return {};
    }
    auto cell = row->find(fieldName);
    return cell == row->end() ? std::string() : CellText(*cell);
}

int ConfigHelper::GetIntValue(const std::string& key, const std::string& fieldName) {
    return ParseInt(GetValue(key, fieldName), key + "/" + fieldName);
}

// Has two kinds of failure: INT_MIN when there is no row array at all, an exception when the array
// exists but the index, the row or the cell is unusable. With three rows, index 3 throws.
int ConfigHelper::GetIntValue(int row, const std::string& fieldName) {
    engine::Json* rows = Rows();
    if (!rows || !rows->is_array()) return INT_MIN;
    engine::Json* data = GetJsonData(row);
    if (!data || !data->is_object())
        throw ConfigCellError("Row table has no row at index " + std::to_string(row));
    auto cell = data->find(fieldName);
    return ParseInt(cell == data->end() ? std::string() : CellText(*cell),
                    std::to_string(row) + "/" + fieldName);
}

std::vector<std::string> ConfigHelper::GetStringArrayValue(const std::string& key,
                                                           const std::string& fieldName,
                                                           const std::string& splitSymbol) {
    // Kept in a local because the regex iterators point into it. A missing row leaves it empty,
    // and the result is then one empty piece, not an empty list.
    std::string text = GetValue(key, fieldName);
    std::vector<std::string> parts;
    try {
        // Regex signs must be escaped: "." applied to "1.2" matches all three characters and gives
        // four empty pieces.
        std::regex pattern(splitSymbol, std::regex::icase);
        auto pieceStart = text.cbegin();
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
            if (it->length(0) == 0) continue;  // an empty match splits nothing
            parts.emplace_back(pieceStart, (*it)[0].first);
            pieceStart = (*it)[0].second;
        }
        // The rest after the last match, empty when the text ends with a separator.
        parts.emplace_back(pieceStart, text.cend());
    } catch (const std::regex_error& e) {
        engine::Log::Errorf("Split pattern '{}' is not valid: {}", splitSymbol, e.what());
        // Replaces any pieces already collected, so the caller gets the whole text as one piece.
        parts.assign(1, text);
    }
    return parts;
}

std::vector<std::string> ConfigHelper::GetKeys() {
    std::vector<std::string> keys;
    engine::Json* rows = Rows();
    if (!rows || !rows->is_array()) return keys;
    for (auto& row : *rows) {
        auto cell = row.is_object() ? row.find(keyName) : row.end();
        // A row without a key still adds an entry, so position i here is row i for the index-based
        // calls.
        keys.push_back(row.is_object() && cell != row.end() ? CellText(*cell) : "");
    }
    return keys;
}

// Stores the value as a JSON string even where the cell held a number, and adds the field if the
// row lacks it. Changing the key field changes how the row is found from then on.
void ConfigHelper::SetValue(const std::string& key, const std::string& fieldName, const std::string& value) {
    if (engine::Json* row = GetJsonData(key)) {
        (*row)[fieldName] = value;
    } else {
        engine::Log::Warningf("Row table has no row {} to set {}", key, fieldName);
    }
}

void ConfigHelper::SetValue(int row, const std::string& fieldName, const std::string& value) {
    engine::Json* data = GetJsonData(row);
    if (data && data->is_object()) {
        (*data)[fieldName] = value;
    } else {
        engine::Log::Warningf("Row table has no row at index {} to set {}", row, fieldName);
    }
}

std::string ConfigHelper::ToJson() const {
    return engine::DumpJson(_jd);
}

bool ConfigHelper::Save(const std::string& fileName) const {
    engine::Log::Info(fileName + ".json 保存");
    // The result tells whether the write succeeded; a failure is not logged here.
    return engine::AtomicFile::Write(fileName + ".json", ToJson());
}
