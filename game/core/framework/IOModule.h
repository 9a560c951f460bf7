#pragma once
// Configuration tables shipped as text resources: {root: {array: [rows]}}, rows looked up by a key
// field compared as text (7 and "7" are the same key). A shipped table is parsed once per resource
// root: opening it again gives the table already read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/json/Json.h"

namespace Velmora::IOModule {

class IFileReader {
  public:
    virtual ~IFileReader() = default;
    virtual std::string Read(const std::string& filePath) = 0;
};

class IData {
  public:
    virtual ~IData() = default;
};

class IDataParser {
  public:
    virtual ~IDataParser() = default;
    virtual std::shared_ptr<IData> Parse(const std::string& data) = 0;
};

// The text of a cell as the tables compare it ("" for null or a missing cell).
std::string CellText(const engine::Json& cell);

// The document does not change once read: its rows are indexed by key when it is made.
class JsonTableData : public IData {
  public:
    JsonTableData() = default;
    JsonTableData(engine::Json document, std::string root, std::string arr, std::string key);
    JsonTableData(const JsonTableData&) = delete;
    JsonTableData& operator=(const JsonTableData&) = delete;

    // The field of the one row whose key is rowKey: the type's default when no row has it (nullopt
    // for text); NotUniqueException "唯一ID重复" when several do.
    int GetInt(const std::string& rowKey, const std::string& fieldName) const;
    int64_t GetLong(const std::string& rowKey, const std::string& fieldName) const;
    float GetFloat(const std::string& rowKey, const std::string& fieldName) const;
    std::optional<std::string> GetString(const std::string& rowKey, const std::string& fieldName) const;

    std::vector<std::string> Keys() const;
    // Keys of the rows whose field reads as fieldValue; nullopt (not an empty list) when none.
    std::optional<std::vector<std::string>> Select(const std::string& fieldName,
                                                   const std::string& fieldValue) const;
    int Count() const;
    // The row array; null when the document has none.
    const engine::Json* Rows() const;

    engine::Json jToken;
    std::string rootNodeName, arrNodeName, keyName;

  private:
    const engine::Json* FindCell(const std::string& rowKey, const std::string& fieldName) const;

    // The row of each key; null for a key that several rows share.
    std::unordered_map<std::string, const engine::Json*> rowsByKey;
};

class JsonTableParser : public IDataParser {
  public:
    JsonTableParser(std::string root, std::string arr, std::string key)
        : rootNodeName(std::move(root)), arrNodeName(std::move(arr)), keyName(std::move(key)) {}
    std::shared_ptr<IData> Parse(const std::string& data) override;

    std::string rootNodeName, arrNodeName, keyName;
};

class FileDataLoader {
  public:
    FileDataLoader(const std::string& filePath, IFileReader* fileReader, IDataParser* parser);
    virtual ~FileDataLoader() = default;

    std::shared_ptr<IData> fileData;

  protected:
    FileDataLoader() = default;
};

class JsonTableFileLoader : public FileDataLoader {
  public:
    JsonTableFileLoader(const std::string& filePath, const std::string& rootNodeName,
                        const std::string& arrNodeName, const std::string& keyName, IFileReader* fileReader);
    // A table without rows: every lookup gives its default.
    static std::shared_ptr<JsonTableFileLoader> Empty();

    template <typename T>
    T GetValue(const std::string& rowKey, const std::string& fieldName) const;
    std::vector<std::string> Keys() const { return Data().Keys(); }
    std::optional<std::vector<std::string>> Select(const std::string& fieldName,
                                                   const std::string& fieldValue) const {
        return Data().Select(fieldName, fieldValue);
    }
    int Count() const { return Data().Count(); }
    const JsonTableData& Data() const { return *std::static_pointer_cast<JsonTableData>(fileData); }

  private:
    JsonTableFileLoader() = default;
};

template <>
inline int JsonTableFileLoader::GetValue<int>(const std::string& k, const std::string& f) const {
    return Data().GetInt(k, f);
}
template <>
inline int64_t JsonTableFileLoader::GetValue<int64_t>(const std::string& k, const std::string& f) const {
    return Data().GetLong(k, f);
}
template <>
inline float JsonTableFileLoader::GetValue<float>(const std::string& k, const std::string& f) const {
    return Data().GetFloat(k, f);
}
template <>
inline std::optional<std::string> JsonTableFileLoader::GetValue<std::optional<std::string>>(
    const std::string& k, const std::string& f) const {
    return Data().GetString(k, f);
}

// The framework's reader of arbitrary JSON trees (the game has no user of it).
class JsonTreeData : public IData {
  public:
    explicit JsonTreeData(engine::Json token) : token(std::move(token)) {}
    using Step = std::variant<std::string, int>;
    // Walks member names and indexes; throws std::logic_error "Json解析类型没有实现" when a step
    // lands on anything but an array, object or string.
    engine::Json GetValue(const std::vector<Step>& path) const;
    engine::Json token;
};

class JsonTreeParser : public IDataParser {
  public:
    std::shared_ptr<IData> Parse(const std::string& data) override;
};

}  // namespace Velmora::IOModule

class ResourceFileReader : public Velmora::IOModule::IFileReader {
  public:
    // The text of the resource at filePath (no extension); throws when it is missing.
    std::string Read(const std::string& filePath) override;
};

class ResourceFileReaderFactory {
  public:
    // Never null: a table that cannot be opened is logged and comes back empty (and is tried again on
    // the next open). Tables read are shared by every caller until the resource root changes.
    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> CreateJsonTableReader(
        const std::string& filePath, const std::string& root, const std::string& node,
        const std::string& key);
    // Drops the tables read (tests that rewrite a shipped file under the same root).
    static void ForgetTables();
};
