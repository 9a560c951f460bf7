/*
 * Turns JSON text resources into tables whose cells are read by row key and field name, and keeps
 * the tables it has read. The factory looks in a mutex-guarded cache first; on a miss a loader
 * reads the text, the parser checks it, and the table data indexes its rows by key text. The typed
 * getters find a cell and then convert it, so a number stored as text still reads as a number.
 * Read and parse errors travel as exceptions up to the factory, which logs them and returns an
 * empty table. A separate pair of tree types walks arbitrary JSON step by step.
 */
#include "core/framework/IOModule.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "core/framework/GameModule.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/text/Format.h"

namespace Velmora::IOModule {

// Row keys, Select's comparison and GetString all use this text, so changing a format here also
// changes which rows match.
std::string CellText(const engine::Json& cell) {
    if (cell.is_string()) return cell.get<std::string>();
    if (cell.is_number_integer()) return std::to_string(cell.get<int64_t>());
    if (cell.is_number_float()) return engine::text::FormatNumber(cell.get<double>());
    if (cell.is_boolean()) return cell.get<bool>() ? "True" : "False";
    if (cell.is_null()) return "";
    return engine::DumpJson(cell);
}

namespace {
// A cell's place in its table ("row/field"), put into words only for a log line.
struct CellPlace {
    // Both members are references: the getters build a CellPlace from their own arguments for the
    // length of one read, so it must not be kept.
    const std::string& row;
    const std::string& field;
};

// A whole-number cell outside T's range reads as T's nearest end, with a log line (a plain conversion
// of such a value is undefined).
template <typename T>
T ToCellType(double value, const CellPlace& where) {
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        // NaN compares false against both bounds, so without this test it would pass the range
        // check and reach the cast.
        if (std::isnan(value)) {
            engine::Log::Warningf("Table cell {}/{} is not a number: NaN reads as 0", where.row, where.field);
            return T{};
        }
        // Every 32- and 64-bit bound is a power of two, exact as a double.
        if (value >= -static_cast<double>(L::min()) || value < static_cast<double>(L::min())) {
            // For a 32-bit int the upper test is against 2147483648: 3000000000 reads as
            // 2147483647, while 2147483647.5 passes and the cast below drops its fraction.
            T end = value > 0 ? L::max() : L::min();
            engine::Log::Warningf("Table cell {}/{} ({}) is out of range; it reads as {}", where.row,
                                  where.field, engine::text::FormatNumber(value), end);
            return end;
        }
    }
    return static_cast<T>(value);
}

template <typename T>
T CellNumber(const engine::Json& cell, const CellPlace& where) {
    if (cell.is_number()) return ToCellType<T>(cell.get<double>(), where);
    if (cell.is_string()) {
        const std::string text = cell.get<std::string>();
        double value = 0;
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed: "12" reads as 12, but parsing "12a" stops before the a,
        // so it falls through to the warning.
        if (result.ec == std::errc() && result.ptr == text.data() + text.size())
            return ToCellType<T>(value, where);
    }
    // A null or absent cell reads as zero without a log line; a boolean or other non-number is
    // logged.
    if (!cell.is_null())
        engine::Log::Warningf("Table cell {}/{} is not a number: {}", where.row, where.field, CellText(cell));
    return T{};
}
}  // namespace

// The index holds pointers into jToken, so jToken must not be changed after construction; this is
// also why copying is deleted. Rows that are not objects or lack the key field stay out of the
// index but remain in Rows().
JsonTableData::JsonTableData(engine::Json document, std::string root, std::string arr, std::string key)
    : jToken(std::move(document)),
      rootNodeName(std::move(root)),
      arrNodeName(std::move(arr)),
      keyName(std::move(key)) {
    const engine::Json* rows = Rows();
    if (!rows) return;
    rowsByKey.reserve(rows->size());
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        auto key = row.find(keyName);
        if (key == row.end()) continue;
        auto [it, added] = rowsByKey.emplace(CellText(*key), &row);
        // The entry stays in place with a null pointer, so a third row with the same key is also
        // refused by emplace and the key stays marked as shared.
        if (!added) it->second = nullptr;
    }
}

// Every level is checked, so a document of another shape behaves as a table without rows instead
// of failing.
const engine::Json* JsonTableData::Rows() const {
    if (!jToken.is_object()) return nullptr;
    auto root = jToken.find(rootNodeName);
    if (root == jToken.end() || !root->is_object()) return nullptr;
    auto rows = root->find(arrNodeName);
    if (rows == root->end() || !rows->is_array()) return nullptr;
    return &*rows;
}

// Gives null when no row has the key, and a pointer to a JSON null when the row exists but lacks
// the field. Callers may dereference any non-null result.
const engine::Json* JsonTableData::FindCell(const std::string& rowKey, const std::string& fieldName) const {
    auto found = rowsByKey.find(rowKey);
    if (found == rowsByKey.end()) return nullptr;
    const engine::Json* match = found->second;
    // Duplicates do not stop the table from loading; the exception comes only when the shared key
    // is looked up, whatever field is asked for.
    if (!match) throw CustomException::NotUniqueException("唯一ID重复");
    auto cell = match->find(fieldName);
    // Static because its address is returned and must outlive the call.
    static const engine::Json null;
    return cell == match->end() ? &null : &*cell;
}

int JsonTableData::GetInt(const std::string& rowKey, const std::string& fieldName) const {
    const engine::Json* cell = FindCell(rowKey, fieldName);
    // Fractions are cut toward zero: a cell of 2.9 or "2.9" reads as 2.
    return cell ? CellNumber<int>(*cell, {rowKey, fieldName}) : 0;
}

int64_t JsonTableData::GetLong(const std::string& rowKey, const std::string& fieldName) const {
    const engine::Json* cell = FindCell(rowKey, fieldName);
    // Whole numbers read exactly (a double would round those above 2^53); one above the 64-bit range
    // goes through the saturating read.
    if (cell && cell->is_number_integer() &&
        !(cell->is_number_unsigned() && cell->get<uint64_t>() > uint64_t(INT64_MAX)))
        return cell->get<int64_t>();
    return cell ? CellNumber<int64_t>(*cell, {rowKey, fieldName}) : 0;
}

float JsonTableData::GetFloat(const std::string& rowKey, const std::string& fieldName) const {
    const engine::Json* cell = FindCell(rowKey, fieldName);
    return cell ? CellNumber<float>(*cell, {rowKey, fieldName}) : 0.0f;
}

std::optional<std::string> JsonTableData::GetString(const std::string& rowKey,
                                                    const std::string& fieldName) const {
    const engine::Json* cell = FindCell(rowKey, fieldName);
    // An unknown row, a missing field and a null cell all give nullopt, while a cell holding an
    // empty string gives an empty string.
    if (!cell || cell->is_null()) return std::nullopt;
    return CellText(*cell);
}

std::vector<std::string> JsonTableData::Keys() const {
    std::vector<std::string> keys;
    if (const engine::Json* rows = Rows()) {
        for (const auto& row : *rows) {
            auto key = row.is_object() ? row.find(keyName) : row.end();
            // A row without a key still adds an entry, so position i here matches element i of
            // Rows(). Shared keys appear once per row.
            keys.push_back(row.is_object() && key != row.end() ? CellText(*key) : "");
        }
    }
    return keys;
}

std::optional<std::vector<std::string>> JsonTableData::Select(const std::string& fieldName,
                                                              const std::string& fieldValue) const {
    std::vector<std::string> keys;
    if (const engine::Json* rows = Rows()) {
        for (const auto& row : *rows) {
            if (!row.is_object()) continue;
            auto field = row.find(fieldName);
            // The comparison is on text, so "7" finds a numeric 7. An empty fieldValue matches a
            // null cell but not a row that lacks the field.
            if (field == row.end() || CellText(*field) != fieldValue) continue;
            auto key = row.find(keyName);
            keys.push_back(key == row.end() ? "" : CellText(*key));
        }
    }
    if (keys.empty()) return std::nullopt;
    return keys;
}

// Counts every array element, including rows without a key and rows that share one.
int JsonTableData::Count() const {
    const engine::Json* rows = Rows();
    return rows ? static_cast<int>(rows->size()) : 0;
}

std::shared_ptr<IData> JsonTableParser::Parse(const std::string& data) {
    std::string error;
    auto document = engine::ParseJson(data, &error);
    if (!document) throw std::runtime_error(error);
    // Only the outermost value is checked here; a missing root or array node still parses and
    // gives a table without rows.
    if (!document->is_object()) throw std::runtime_error("the table text is not a JSON object");
    return std::make_shared<JsonTableData>(std::move(*document), rootNodeName, arrNodeName, keyName);
}

FileDataLoader::FileDataLoader(const std::string& filePath, IFileReader* fileReader, IDataParser* parser) {
    if (!fileReader) throw engine::NullReferenceError("fileReader is null");
    if (!parser) throw engine::NullReferenceError("parser is null");
    fileData = parser->Parse(fileReader->Read(filePath));
}

JsonTableFileLoader::JsonTableFileLoader(const std::string& filePath, const std::string& rootNodeName,
                                         const std::string& arrNodeName, const std::string& keyName,
                                         IFileReader* fileReader) {
    // The parser is a local, so this constructor uses the base's default constructor and fills
    // fileData itself. Data() casts fileData without a check, so it must hold a JsonTableData.
    JsonTableParser parser(rootNodeName, arrNodeName, keyName);
    if (!fileReader) throw engine::NullReferenceError("fileReader is null");
    fileData = parser.Parse(fileReader->Read(filePath));
}

std::shared_ptr<JsonTableFileLoader> JsonTableFileLoader::Empty() {
    // The default constructor is private, which std::make_shared cannot reach, hence the plain
    // new.
    std::shared_ptr<JsonTableFileLoader> loader(new JsonTableFileLoader());
    loader->fileData = std::make_shared<JsonTableData>();
    return loader;
}

engine::Json JsonTreeData::GetValue(const std::vector<Step>& path) const {
    const engine::Json* at = &token;
    for (const auto& step : path) {
        // The check is on the value being stepped from. A number may therefore end a path, but a
        // further step from it throws; an empty path returns a copy of the whole token.
        if (!(at->is_array() || at->is_object() || at->is_string()))
            throw std::logic_error("Json解析类型没有实现");
        if (const auto* name = std::get_if<std::string>(&step)) {
            at = &at->at(*name);
        } else {
            at = &at->at(static_cast<size_t>(std::get<int>(step)));
        }
    }
    if (!(at->is_array() || at->is_object() || at->is_string() || at->is_primitive()))
        throw std::logic_error("Json解析类型没有实现");
    return *at;
}

std::shared_ptr<IData> JsonTreeParser::Parse(const std::string& data) {
    // Text before the first bracket is skipped: in "abc{...}" parsing starts at index 3.
    size_t start = data.find_first_of("[{");
    if (start == std::string::npos) return std::make_shared<JsonTreeData>(engine::Json());
    auto document = engine::ParseJson(std::string_view(data).substr(start));
    // Unparsable text becomes a JSON null instead of an exception, unlike in JsonTableParser.
    return std::make_shared<JsonTreeData>(document ? *document : engine::Json());
}

}  // namespace Velmora::IOModule

std::string ResourceFileReader::Read(const std::string& filePath) {
    auto asset = engine::Resources::Load<engine::TextAsset>(filePath);
    if (!asset) throw std::runtime_error("resource not found: " + filePath);
    return std::string(asset->text());
}

namespace {

// The tables read under one resource root, by file and names.
struct TableCache {
    // Guards both root and tables; hold it for any access to them.
    std::mutex mutex;
    std::filesystem::path root;
    std::map<std::array<std::string, 4>, std::shared_ptr<Velmora::IOModule::JsonTableFileLoader>> tables;
};

TableCache& Tables() {
    static TableCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> ResourceFileReaderFactory::CreateJsonTableReader(
    const std::string& filePath, const std::string& root, const std::string& node, const std::string& key) {
    // All four strings identify a table, so one file opened with two key fields is parsed and kept
    // as two tables.
    std::array<std::string, 4> name{filePath, root, node, key};
    TableCache& cache = Tables();
    std::filesystem::path resourceRoot;
    {
        std::lock_guard lock(cache.mutex);
        // The root is copied only when it changed: most opens find a table already read.
        if (!engine::Resources::IsRoot(cache.root)) {
            // Only the cache's references go; callers still holding a table keep it alive through
            // their shared_ptr.
            cache.tables.clear();
            cache.root = engine::Resources::Root();
        }
        if (auto it = cache.tables.find(name); it != cache.tables.end()) return it->second;
        // Remembered so that the store step can tell whether the cache moved to another root
        // during the read.
        resourceRoot = cache.root;
    }
    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> table;
    try {
        // Reading and parsing run without the lock, so other opens are not held up. Two threads
        // may parse the same table at once; each returns its own, and the later store replaces the
        // earlier.
        ResourceFileReader reader;
        table = std::make_shared<Velmora::IOModule::JsonTableFileLoader>(filePath, root, node, key, &reader);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        // Returning here skips the store below, which is what lets the next open try again.
        return Velmora::IOModule::JsonTableFileLoader::Empty();
    }
    std::lock_guard lock(cache.mutex);
    // If another open switched the cache to a new root meanwhile, the table goes to this caller
    // only and does not mix with that root's tables.
    if (cache.root == resourceRoot) cache.tables.insert_or_assign(std::move(name), table);
    return table;
}

void ResourceFileReaderFactory::ForgetTables() {
    TableCache& cache = Tables();
    std::lock_guard lock(cache.mutex);
    cache.tables.clear();
}
