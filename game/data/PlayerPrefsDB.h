#pragma once
// Small tables of typed rows in the preferences store: one key per row type holding the whole table
// as one JSON array, in insertion order, with at most one row per primary key. The object holds no
// state; every operation reads the table's text again (converted again only when the text changed).
//
// A row type names its key and, when it has one, its integer primary key:
//
//   struct QuestProcess {
//       static constexpr std::string_view TableName = "QuestProcess";
//       int QuestID = 0;
//       int Process = 0;
//       int PrimaryKey() const { return QuestID; }
//       ENGINE_JSON_RECORD(QuestProcess, QuestID, Process)
//   };
//
// A row type without PrimaryKey() has the key -1 for every row.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/JsonSerialize.h"

template <typename T>
concept PlayerPrefsRow = requires {
    { T::TableName } -> std::convertible_to<std::string_view>;
};

class PlayerPrefsDB {
  public:
    // The key exists and holds no rows.
    template <PlayerPrefsRow T>
    void CreateTable() const {
        WriteText(Key<T>(), "");
    }
    template <PlayerPrefsRow T>
    void ClearTable() const {
        CreateTable<T>();
    }

    template <PlayerPrefsRow T>
    bool Exist() const {
        return HasKey(Key<T>());
    }
    template <PlayerPrefsRow T>
    bool Exist(const T& obj) const {
        return KeyOf(obj) != -1;
    }

    // nullopt when the key is absent or holds no text. A text that does not convert is logged and
    // kept under a renamed key, and the table reads as absent.
    template <PlayerPrefsRow T>
    std::optional<std::vector<T>> Table() const {
        std::string key = Key<T>();
        std::string text = ReadText(key);
        if (text.empty()) return std::nullopt;
        ParsedRows<T>& parsed = Parsed<T>();
        {
            std::lock_guard lock(parsed.mutex);
            if (text == parsed.text) return parsed.rows;
        }
        auto result = engine::TryFromJson<std::vector<T>>(text);
        if (!result.error.empty()) {
            MoveAside(key, text, result.error);
            return std::nullopt;
        }
        if (!result.value) return std::nullopt;
        std::lock_guard lock(parsed.mutex);
        parsed.text = std::move(text);
        parsed.rows = *result.value;
        return std::move(result.value);
    }

    template <PlayerPrefsRow T>
    std::optional<T> Select(int primaryKey) const {
        auto rows = Table<T>();
        if (!rows) return std::nullopt;
        for (const T& row : *rows) {
            if (KeyOf(row) == primaryKey) return row;
        }
        return std::nullopt;
    }

    template <PlayerPrefsRow T, typename Predicate>
    requires std::predicate<Predicate, const T&> std::vector<T> Select(Predicate predicate)
    const {
        std::vector<T> found;
        for (const T& row : Table<T>().value_or(std::vector<T>{})) {
            if (predicate(row)) found.push_back(row);
        }
        return found;
    }

    // Replaces the row with obj's key (the row moves to the end) or appends obj; one write.
    template <PlayerPrefsRow T>
    void Insert(const T& obj) const {
        InsertAll<T>({obj});
    }

    // Rows of the same key among the given ones collapse to the last of them, so the table never
    // holds two rows of one key.
    template <PlayerPrefsRow T>
    void InsertAll(const std::vector<T>& rows) const {
        auto table = Table<T>().value_or(std::vector<T>{});
        std::vector<T> added;
        for (const T& row : rows) {
            if (Exist(row)) {
                std::erase_if(added, [&](const T& a) { return KeyOf(a) == KeyOf(row); });
                std::erase_if(table, [&](const T& stored) { return KeyOf(stored) == KeyOf(row); });
            }
            added.push_back(row);
        }
        table.insert(table.end(), added.begin(), added.end());
        Save(table);
    }

    // Delete then Insert: the row moves to the end of the table.
    template <PlayerPrefsRow T>
    void Update(const T& obj) const {
        Insert(obj);
    }

    // Removes the row(s) with obj's key; false, and no write, when none matches.
    template <PlayerPrefsRow T>
    bool Delete(const T& obj) const {
        return DeleteAll<T>({obj});
    }

    // Removes every stored row whose key equals the key of one of rows; false, and no write, when
    // nothing was removed.
    template <PlayerPrefsRow T>
    bool DeleteAll(const std::vector<T>& rows) const {
        auto table = Table<T>();
        if (!table || table->empty()) return false;
        auto removed = std::erase_if(*table, [&](const T& stored) {
            return std::any_of(rows.begin(), rows.end(),
                               [&](const T& r) { return KeyOf(r) == KeyOf(stored); });
        });
        if (removed == 0) return false;
        Save(*table);
        return true;
    }

    // Writes rows as the whole table and flushes the store.
    template <PlayerPrefsRow T>
    void Save(const std::vector<T>& rows) const {
        std::string text = engine::ToJson(rows);
        WriteText(Key<T>(), text);
        // Rows of integers read back from their text as they are: the next read need not parse it.
        if constexpr (IntegerRow<T>) {
            ParsedRows<T>& parsed = Parsed<T>();
            std::lock_guard lock(parsed.mutex);
            parsed.text = std::move(text);
            parsed.rows = rows;
        }
    }

    template <PlayerPrefsRow T>
    static int KeyOf(const T& row) {
        if constexpr (requires {
                          { row.PrimaryKey() } -> std::convertible_to<int>;
                      }) {
            return row.PrimaryKey();
        } else {
            return -1;
        }
    }

  private:
    // The rows of the text this table last held (parsed, or written by Save), converted again only
    // when the table's text differs.
    template <PlayerPrefsRow T>
    struct ParsedRows {
        std::mutex mutex;
        std::string text;
        std::vector<T> rows;
    };
    template <PlayerPrefsRow T>
    static ParsedRows<T>& Parsed() {
        static ParsedRows<T> parsed;
        return parsed;
    }

    template <typename Members>
    struct IntegerFields : std::false_type {};
    template <typename C, typename... M>
    struct IntegerFields<std::tuple<engine::JsonFieldDesc<C, M>...>>
        : std::bool_constant<(std::is_same_v<M, int> && ...)> {};
    // A row whose members are all plain int fields.
    template <typename T>
    static constexpr bool IntegerRow = [] {
        if constexpr (engine::JsonIntrusiveRecord<T>)
            return IntegerFields<decltype(T::JsonMembers())>::value;
        else
            return false;
    }();

    template <PlayerPrefsRow T>
    static std::string Key() {
        return std::string(T::TableName);
    }

    static bool HasKey(const std::string& key);
    static std::string ReadText(const std::string& key);
    // Stores the text and flushes the store.
    static void WriteText(const std::string& key, const std::string& text);
    static void MoveAside(const std::string& key, const std::string& text, const std::string& reason);
};
