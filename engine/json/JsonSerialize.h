/*
 * Converts values to JSON text and back through two compile-time dispatchers, WriteValue and
 * ReadValue, which choose a branch by type and recurse into members, elements and pointees.
 * Writing streams from ToJson into a JsonWriter, while reading parses the whole text first and
 * then walks the document. Records are driven by the tuples of JsonMembersOf; classes behind a
 * base pointer are found in JsonTypes, so RegisterJsonType has to run before a value needs its
 * class. Readers report trouble by throwing JsonReadError or JsonSkipValue, and TryFromJsonValue
 * turns what reaches it into a result.
 */
#pragma once
// Records to JSON text and back, in the game's saved format.
//
// Writing (ToJson): members under their declared names in declaration order, no whitespace, empty
// pointers and optionals as null, enumerations as numbers, a map keyed by an enumeration under the
// member's name and one keyed by an integer under its decimal text, floating-point numbers always with
// a decimal point (JsonNumber.h), 64-bit integers as numbers, date-times in ISO 8601 with their offset
// ("2024-05-01T10:20:30.1234567+08:00"; never set: "0001-01-01T00:00:00"), time spans as
// "[-][d.]hh:mm:ss[.fffffff]". In JsonMode::TypeNames a pointed-to
// object whose class differs from the pointer's declared class carries "$type" as its first member;
// the outermost value never does.
//
// Reading (FromJson): members matched by name (exactly, else ignoring case), unknown members ignored,
// absent members left at their constructor values, lists and maps replaced, integers accepted for
// floating-point members. It never throws: bad text gives nullopt and one log line with the reader's
// message. Empty text and a bare null give nullopt without a log line. An unknown "$type" is logged as
// an error and that value is left out (the member keeps its value, the list element is dropped).
//
// Supported member types: bool, integers, enumerations, float, double, std::string, engine::Json,
// engine::DateTime, engine::TimeSpan,
// std::optional<T>, std::shared_ptr<T> (polymorphic with "$type"), std::unique_ptr<T>, sequences
// (std::vector, std::list, std::deque), maps (engine::OrderedMap, std::map) keyed by text, integers or
// enumerations, records (JsonRecord.h), and any type with a JsonAdapter<T> specialisation.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/Json.h"
#include "engine/json/JsonContext.h"
#include "engine/json/JsonNumber.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonTime.h"
#include "engine/json/JsonTypes.h"
#include "engine/json/JsonWriter.h"

namespace engine {

// Has three outcomes: a value, an error, or neither. The last means blank text or a null document,
// so an empty value alone does not show that reading failed.
template <typename T>
struct JsonReadResult {
    std::optional<T> value;
    std::string error;  // the reader's message when reading failed; empty otherwise
};

namespace json_detail {

// Depends on T so that a static_assert using it fires only when its branch is instantiated, not
// when the template is parsed.
template <typename T>
inline constexpr bool AlwaysFalse = false;

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
struct IsUniquePtr : std::false_type {};
template <typename T, typename D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// Both functions are required; a specialisation with just one of them does not count as an
// adapter. The specialisation must be declared before T is first tested here, because the answer
// for a type may not change later in the program.
template <typename T>
concept HasAdapter = requires(JsonWriter& w, const T& v, JsonWriteContext& wc, const Json& j, T& out,
                              JsonReadContext& rc) {
    JsonAdapter<T>::Write(w, v, wc);
    JsonAdapter<T>::Read(j, out, rc);
};

template <typename T>
concept MapLike = requires(T& m) {
    typename T::key_type;
    typename T::mapped_type;
    m.begin();
    m.end();
    m.insert_or_assign(std::declval<typename T::key_type>(), std::declval<typename T::mapped_type>());
};

// std::string and Json also offer push_back and iteration, so they are excluded by name; otherwise
// text would count as a list of characters.
template <typename T>
concept SequenceLike =
    !MapLike<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Json> && requires(T & c) {
    typename T::value_type;
    c.begin();
    c.end();
    c.push_back(std::declval<typename T::value_type>());
};

// bool is an integral type in C++, but it has its own JSON form and its own reader, so it is kept
// out.
template <typename T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Type name shown in conversion errors. A std::int64_t is called "long" whatever its C++ spelling
// on the platform; types without a fixed label get their demangled name.
template <typename T>
std::string TypeLabel() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else {
        return JsonTypeName(typeid(T));
    }
}

// ---- writing

template <typename T>
void WriteValue(JsonWriter& w, const T& value, JsonWriteContext& ctx, bool outermost = false);

template <typename T>
void WriteRecordObject(JsonWriter& w, const T& value, JsonWriteContext& ctx, const std::string* typeName);

template <typename C, typename M, typename T>
void WriteMember(JsonWriter& w, const T& owner, const JsonFieldDesc<C, M>& desc, JsonWriteContext& ctx) {
    w.Key(desc.name);
    WriteValue(w, owner.*(desc.member), ctx);
}

template <typename C, typename Get, typename Set, typename T>
void WriteMember(JsonWriter& w, const T& owner, const JsonPropertyDesc<C, Get, Set>& desc,
                 JsonWriteContext& ctx) {
    w.Key(desc.name);
    // T may be a class derived from C, as when a derived record lists its base's members, so the
    // owner is viewed as C before the getter is called.
    const C& self = owner;
    WriteValue(w, (self.*(desc.get))(), ctx);
}

// Writes one object with the members in tuple order, which the comma fold guarantees. A null
// typeName leaves "$type" out; otherwise it is written before the members. Members are written
// without the outermost flag, so pointers inside them can carry "$type".
template <typename T>
void WriteRecordObject(JsonWriter& w, const T& value, JsonWriteContext& ctx, const std::string* typeName) {
    w.BeginObject();
    if (typeName) {
        w.Key("$type");
        w.String(*typeName);
    }
    std::apply([&](const auto&... desc) { (WriteMember(w, value, desc, ctx), ...); }, JsonMembersOf<T>());
    w.EndObject();
}

// Gives a key the text that ReadMapKey can turn back. An enumeration value with no declared name
// falls back to its number, so a value 7 missing from the name list is written as "7".
template <typename K>
std::string MapKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (JsonNamedEnum<K>) {
            if (auto name = JsonEnumToName(key)) return std::string(*name);
        }
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (Integer<K>) {
        return std::to_string(key);
    } else {
        static_assert(AlwaysFalse<K>, "JSON map keys are text, integers or enumerations");
    }
}

// Writes the object behind a pointer according to its real class. When that is B itself, no lookup
// and no "$type" are needed. A registered derived class writes its own full member list in both
// modes, but in Plain mode nothing in the text tells the reader which class it was.
template <typename B>
void WritePointee(JsonWriter& w, const B& value, JsonWriteContext& ctx, bool outermost) {
    if constexpr (std::is_polymorphic_v<B>) {
        std::type_index dynamicType(typeid(value));
        if (dynamicType != std::type_index(typeid(B))) {
            if (const auto* entry = JsonTypes<B>::FindByType(dynamicType)) {
                entry->write(w, value, ctx, ctx.mode == JsonMode::TypeNames && !outermost);
                return;
            }
            Log::Errorf("JSON: class {} is not registered as a {}; only the {} members are written",
                        JsonTypeName(typeid(value)), JsonTypeName(typeid(B)), JsonTypeName(typeid(B)));
        }
    }
    // Reached for B itself and for an unregistered derived class after the log line. A polymorphic
    // class without declared members still gives an empty object, so the key written before it has
    // a value.
    if constexpr (JsonRecordType<B> || !std::is_polymorphic_v<B>) {
        WriteValue(w, value, ctx);
    } else {
        w.BeginObject();
        w.EndObject();
    }
}

// The order of the branches matters: Json comes first, then an adapter, so a specialisation
// overrides the built-in form of an enumeration, container or record. Types that match no branch
// stop the build.
template <typename T>
void WriteValue(JsonWriter& w, const T& value, JsonWriteContext& ctx, bool outermost) {
    if constexpr (std::is_same_v<T, Json>) {
        w.Value(value);
    } else if constexpr (HasAdapter<T>) {
        JsonAdapter<T>::Write(w, value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) {
            w.Int(static_cast<std::int64_t>(value));
        } else {
            w.UInt(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            w.Int(static_cast<std::int64_t>(value));
        } else {
            w.UInt(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            // The flag passes through optionals and pointers, so an outermost value wrapped in
            // them still gets no "$type".
            WriteValue(w, *value, ctx, outermost);
        } else {
            w.Null();
        }
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        if (value) {
            WritePointee(w, *value, ctx, outermost);
        } else {
            w.Null();
        }
    } else if constexpr (MapLike<T>) {
        w.BeginObject();
        for (const auto& [key, mapped] : value) {
            w.Key(MapKeyText(key));
            WriteValue(w, mapped, ctx);
        }
        w.EndObject();
    } else if constexpr (SequenceLike<T>) {
        w.BeginArray();
        // The cast gives WriteValue the container's declared element type even where iteration
        // yields a proxy, as std::vector<bool> may.
        for (const auto& element : value)
            WriteValue(w, static_cast<const typename T::value_type&>(element), ctx);
        w.EndArray();
    } else if constexpr (JsonRecordType<T>) {
        WriteRecordObject(w, value, ctx, nullptr);
    } else {
        static_assert(AlwaysFalse<T>, "this type has no JSON form: declare its members (JsonRecord.h)");
    }
}

// ---- reading

template <typename T>
void ReadValue(const Json& j, T& out, JsonReadContext& ctx);

template <typename T>
void ReadRecordInto(const Json& j, T& out, JsonReadContext& ctx);

template <Integer I>
I ReadInteger(const Json& j, JsonReadContext& ctx, std::string_view label) {
    constexpr auto min = std::numeric_limits<I>::min();
    constexpr auto max = std::numeric_limits<I>::max();
    // Tested before is_number_integer, which is also true for unsigned numbers. Read as signed, a
    // value above the std::int64_t maximum would turn negative.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) ctx.FailConversion(j, label);
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        auto s = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (s < static_cast<std::int64_t>(min) || s > static_cast<std::int64_t>(max))
                ctx.FailConversion(j, label);
        } else {
            if (s < 0 || static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(max))
                ctx.FailConversion(j, label);
        }
        return static_cast<I>(s);
    }
    if (j.is_number_float()) {
        // Fractions round half to even (the saved files' readers have always read them so).
        double d = std::nearbyint(j.get<double>());
        double lo = static_cast<double>(min);
        // An exclusive bound, because the maximum of a 64-bit type has no exact double. For
        // std::int64_t the conversion already rounds up to 2^63 and adding 1 leaves it there, so d
        // < hi still refuses 2^63. For an 8-bit unsigned type hi is 256: 255.4 rounds to 255 and
        // passes, 255.5 rounds to 256 and fails.
        double hi = static_cast<double>(max) + 1.0;
        // Written as a negated range test so that NaN, for which both comparisons are false, fails
        // too.
        if (!(d >= lo && d < hi)) ctx.FailConversion(j, label);
        return static_cast<I>(d);
    }
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        std::string_view digits = text;
        while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
            digits.remove_prefix(1);
        while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
            digits.remove_suffix(1);
        // std::from_chars takes a minus sign for signed types but no plus, so a plus is dropped
        // here.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        I parsed{};
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        // The whole text has to be used up: "12a" stops at the letter and fails, as does a number
        // too large for I.
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
            ctx.FailConversion(j, label);
        return parsed;
    }
    ctx.FailConversion(j, label);
}

// Numbers are read as double first and then narrowed to F. Text is accepted too, since non-finite
// values are saved as quoted names; other text must be a number in full, without surrounding
// blanks.
template <typename F>
F ReadFloating(const Json& j, JsonReadContext& ctx, std::string_view label) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Beyond the type's range the value is an infinity, never a wrapped or clamped number.
        if (d > static_cast<double>(std::numeric_limits<F>::max())) return std::numeric_limits<F>::infinity();
        if (d < -static_cast<double>(std::numeric_limits<F>::max()))
            return -std::numeric_limits<F>::infinity();
        return static_cast<F>(d);
    }
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<F>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        F parsed{};
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
            ctx.FailConversion(j, label);
        return parsed;
    }
    ctx.FailConversion(j, label);
}

// Whole numbers count as true unless they are 0, and "true" or "false" is accepted in any ASCII
// case. Fractions, null and other text fail.
inline bool ReadBool(const Json& j, JsonReadContext& ctx) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<std::int64_t>() != 0;
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        for (char& c : text)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (text == "true") return true;
        if (text == "false") return false;
    }
    ctx.FailConversion(j, "bool");
}

// Accepts scalars as well as text: null gives an empty string, true gives "True" and 12 gives
// "12". Arrays and objects fail.
inline std::string ReadString(const Json& j, JsonReadContext& ctx) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>() ? "True" : "False";
    if (j.is_number_integer()) return DumpJson(j);
    if (j.is_number_float()) {
        std::string text = FormatJsonDouble(j.get<double>());
        // Drops the decimal part that FormatJsonDouble adds to whole numbers: 12.0 becomes "12",
        // while 12.5 and 1E+20 stay as they are.
        if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
        return text;
    }
    ctx.FailConversion(j, "string");
}

// A name is tried first when the enumeration declares its names. Text that matches none goes on to
// ReadInteger, so "3" is read as 3 and an unknown word fails with the enumeration's type name. A
// number need not belong to a declared value.
template <typename E>
E ReadEnum(const Json& j, JsonReadContext& ctx) {
    if constexpr (JsonNamedEnum<E>) {
        if (j.is_string()) {
            if (auto named = JsonEnumFromName<E>(j.get_ref<const std::string&>())) return *named;
        }
    }
    return static_cast<E>(ReadInteger<std::underlying_type_t<E>>(j, ctx, JsonTypeName(typeid(E))));
}

// The key is wrapped in a Json string so that it follows the same text rules as a value: an
// integer key may have a leading plus or blanks around it, and an enumeration key may be a name or
// a number.
template <typename K>
K ReadMapKey(const std::string& text, JsonReadContext& ctx) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        return ReadEnum<K>(Json(text), ctx);
    } else if constexpr (Integer<K>) {
        return ReadInteger<K>(Json(text), ctx, TypeLabel<K>());
    } else {
        static_assert(AlwaysFalse<K>, "JSON map keys are text, integers or enumerations");
    }
}

// Chooses the class to create: the one "$type" names in TypeNames mode, otherwise B. The pointer
// is assigned after the new object has been read completely, so when an exception leaves this
// function the old object stays in place. The previous object is replaced, not updated.
template <typename B>
void ReadSharedPtr(const Json& j, std::shared_ptr<B>& out, JsonReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if constexpr (std::is_polymorphic_v<B>) {
        if (ctx.mode == JsonMode::TypeNames && j.is_object()) {
            auto type = j.find("$type");
            if (type != j.end()) {
                if (!type->is_string()) ctx.Fail("\"$type\" is not a text.");
                const auto& name = type->template get_ref<const std::string&>();
                const auto* entry = JsonTypes<B>::FindByName(name);
                if (!entry) {
                    std::string where = ctx.Path();
                    Log::Errorf("JSON: unknown \"$type\" \"{}\" for a {} at '{}'; the value is skipped",
                                JsonExcerpt(name), JsonTypeName(typeid(B)), where);
                    // Caught by the nearest enclosing record, map or list, which leaves that one
                    // entry out and goes on. With none around it, TryFromJsonValue reports the
                    // skip as an error.
                    throw JsonSkipValue{};
                }
                auto created = entry->create();
                entry->read(j, *created, ctx);
                out = std::move(created);
                return;
            }
        }
    }
    // Decided at compile time: a B that cannot be created by itself can be read only through
    // "$type", so Plain mode fails here for anything but null.
    if constexpr (std::is_abstract_v<B> || !std::is_default_constructible_v<B>) {
        ctx.Fail("Could not create an instance of " + JsonTypeName(typeid(B)) + " without \"$type\".");
    } else {
        auto created = std::make_shared<B>();
        ReadValue(j, *created, ctx);
        out = std::move(created);
    }
}

template <typename C, typename M, typename T>
void ReadMember(const Json& j, T& owner, const JsonFieldDesc<C, M>& desc, JsonReadContext& ctx) {
    ReadValue(j, owner.*(desc.member), ctx);
}

// Reads into a copy of the getter's result and hands it to the setter. Starting from the current
// value lets a record-typed property keep the members that the text does not mention. Without a
// setter the text's value is ignored, whatever its type.
template <typename C, typename Get, typename Set, typename T>
void ReadMember(const Json& j, T& owner, const JsonPropertyDesc<C, Get, Set>& desc, JsonReadContext& ctx) {
    if constexpr (!std::is_same_v<Set, std::nullptr_t>) {
        C& self = owner;
        auto value = (std::as_const(self).*(desc.get))();
        ReadValue(j, value, ctx);
        (self.*(desc.set))(std::move(value));
    }
}

// Member names and one reading function per member, built once per record type.
template <typename T>
struct ReaderTable {
    using Reader = void (*)(const Json&, T&, JsonReadContext&);
    // Runs parallel to readers: the index that Find returns from here selects the function there,
    // so both must be filled in the same order.
    std::vector<std::string_view> names;
    std::vector<Reader> readers;

    // The table is built on the first call for T and shared from then on; the language makes the
    // initialisation of a local static thread-safe.
    static const ReaderTable& Get() {
        static const ReaderTable table =
            Build(std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(JsonMembersOf<T>())>>>{});
        return table;
    }

    // Returns the member's index or -1. Exact names are searched over the full list first, so with
    // members "x" and "X" each key finds its own, and a key that differs only in case takes the
    // first match in declaration order.
    int Find(std::string_view key) const {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == key) return static_cast<int>(i);
        }
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].size() != key.size()) continue;
            bool same = true;
            for (size_t k = 0; k < key.size() && same; ++k)
                same = lower(names[i][k]) == lower(key[k]);
            if (same) return static_cast<int>(i);
        }
        return -1;
    }

  private:
    // One captureless lambda is made per index I, and the unary plus turns it into a plain
    // function pointer. Having no captures, it fetches the member description again through
    // JsonMembersOf.
    template <size_t... I>
    static ReaderTable Build(std::index_sequence<I...>) {
        ReaderTable table;
        const auto& members = JsonMembersOf<T>();
        (table.names.push_back(std::get<I>(members).name), ...);
        (table.readers.push_back(+[](const Json& j, T& owner, JsonReadContext& ctx) {
            ReadMember(j, owner, std::get<I>(JsonMembersOf<T>()), ctx);
        }),
         ...);
        return table;
    }
};

// Walks the text's members rather than the record's, which is why absent ones stay untouched. If
// two keys match the same member, both are read in text order and a plain value keeps the later
// one. An error leaves the members read so far changed in out.
template <typename T>
void ReadRecordInto(const Json& j, T& out, JsonReadContext& ctx) {
    if (!j.is_object()) ctx.FailConversion(j, JsonTypeName(typeid(T)));
    const auto& table = ReaderTable<T>::Get();
    for (auto it = j.begin(); it != j.end(); ++it) {
        int index = table.Find(it.key());
        if (index < 0) continue;
        // The scope keeps a view of the key, which the document owns, and must be gone before the
        // next member so that the path stays right.
        JsonReadContext::Scope scope(ctx, it.key());
        try {
            table.readers[static_cast<size_t>(index)](it.value(), out, ctx);
        } catch (const JsonSkipValue&) {
        }
    }
}

template <typename T>
void ReadValue(const Json& j, T& out, JsonReadContext& ctx) {
    if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else if constexpr (HasAdapter<T>) {
        JsonAdapter<T>::Read(j, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(j, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        out = ReadEnum<T>(j, ctx);
    } else if constexpr (Integer<T>) {
        out = ReadInteger<T>(j, ctx, TypeLabel<T>());
    } else if constexpr (std::is_floating_point_v<T>) {
        out = ReadFloating<T>(j, ctx, TypeLabel<T>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = ReadString(j, ctx);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            // Read into a fresh value, so members the text omits get their defaults rather than
            // what the optional held before.
            typename T::value_type value{};
            ReadValue(j, value, ctx);
            out = std::move(value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        ReadSharedPtr(j, out, ctx);
    } else if constexpr (IsUniquePtr<T>::value) {
        using P = typename T::element_type;
        if (j.is_null()) {
            out.reset();
        } else {
            // Creates P itself; "$type" is not looked up for a unique pointer.
            auto created = std::make_unique<P>();
            ReadValue(j, *created, ctx);
            out = std::move(created);
        }
    } else if constexpr (MapLike<T>) {
        if (j.is_null()) {
            out = T{};
            return;
        }
        if (!j.is_object()) ctx.FailConversion(j, JsonTypeName(typeid(T)));
        // Filled separately and moved into out at the end, so an error halfway leaves the old map
        // whole. Keys that become equal after conversion, such as "1" and "+1" for an integer,
        // keep the later value.
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            JsonReadContext::Scope scope(ctx, it.key());
            try {
                auto key = ReadMapKey<typename T::key_type>(it.key(), ctx);
                typename T::mapped_type mapped{};
                ReadValue(it.value(), mapped, ctx);
                result.insert_or_assign(std::move(key), std::move(mapped));
            } catch (const JsonSkipValue&) {
            }
        }
        out = std::move(result);
    } else if constexpr (SequenceLike<T>) {
        if (j.is_null()) {
            out = T{};
            return;
        }
        if (!j.is_array()) ctx.FailConversion(j, JsonTypeName(typeid(T)));
        T result;
        // The index in the path counts the elements of the text, not those kept: when the second
        // of three elements is skipped, the result has two, and an error in the last is still
        // reported at [2].
        for (size_t i = 0; i < j.size(); ++i) {
            JsonReadContext::Scope scope(ctx, i);
            try {
                typename T::value_type element{};
                ReadValue(j[i], element, ctx);
                result.push_back(std::move(element));
            } catch (const JsonSkipValue&) {
            }
        }
        out = std::move(result);
    } else if constexpr (JsonRecordType<T>) {
        // An explicit null resets the record to its defaults, unlike an absent member, which
        // leaves it alone.
        if (j.is_null()) {
            out = T{};
        } else {
            ReadRecordInto(j, out, ctx);
        }
    } else {
        static_assert(AlwaysFalse<T>, "this type has no JSON form: declare its members (JsonRecord.h)");
    }
}

bool IsBlank(std::string_view text);

// For polymorphic classes the cast is checked and throws std::bad_cast on a mismatch. Without
// virtual functions there is nothing to check, so the caller must pass an object that really is a
// D.
template <typename D, typename B>
D& Downcast(B& value) {
    if constexpr (std::is_polymorphic_v<B>) {
        return dynamic_cast<D&>(value);
    } else {
        return static_cast<D&>(value);
    }
}

}  // namespace json_detail

// ---- the entry points

template <typename T>
std::string ToJson(const T& value, JsonMode mode = JsonMode::Plain) {
    JsonWriter writer;
    JsonWriteContext ctx{mode};
    json_detail::WriteValue(writer, value, ctx, true);
    return writer.Take();
}

// Reads T from a parsed document; no logging.
template <typename T>
JsonReadResult<T> TryFromJsonValue(const Json& document, JsonMode mode = JsonMode::Plain) {
    JsonReadResult<T> result;
    if (document.is_null()) return result;
    try {
        // Default values are set up before reading, so they remain wherever the text has no
        // member. On an exception this local is discarded and no half-read value reaches the
        // caller.
        T value{};
        JsonReadContext ctx(mode);
        json_detail::ReadValue(document, value, ctx);
        result.value = std::move(value);
    } catch (const JsonSkipValue&) {
        // JsonSkipValue does not derive from std::exception, so it needs its own handler. It gets
        // here when the outermost value is itself a pointer with an unknown "$type".
        result.error = "The outermost value was skipped.";
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

// Reads T from text; no logging.
template <typename T>
JsonReadResult<T> TryFromJson(std::string_view text, JsonMode mode = JsonMode::Plain) {
    // Checked before parsing, because the parser would report blank text as an error.
    if (json_detail::IsBlank(text)) return {};
    std::string error;
    auto document = ParseJson(text, &error);
    if (!document) return {std::nullopt, error};
    return TryFromJsonValue<T>(*document, mode);
}

// Reads T from text; a failure is written to the engine log (plain level) as one line.
template <typename T>
std::optional<T> FromJson(std::string_view text, JsonMode mode = JsonMode::Plain) {
    auto result = TryFromJson<T>(text, mode);
    // An empty error covers success as well as blank or null input, so neither is logged. The
    // excerpt keeps the message on one line and bounds its length.
    if (!result.error.empty()) Log::Info("JSON read failed: " + JsonExcerpt(result.error, 400));
    return std::move(result.value);
}

// Makes Derived known under `name` for "$type", as a stand-in for itself and for each of Bases.
template <typename Derived, typename... Bases>
void RegisterJsonType(const std::string& name) {
    static_assert(std::is_default_constructible_v<Derived>,
                  "registered JSON classes need a default constructor");
    // Adds one entry to the table of B. Lookups go by the pointer's declared class, so a base
    // missing from Bases will not find Derived: writing through it logs an error and reading its
    // "$type" skips the value.
    auto add = [&name]<typename B>(std::type_identity<B>) {
        static_assert(std::is_base_of_v<B, Derived>);
        typename JsonTypes<B>::Entry entry{
            name, std::type_index(typeid(Derived)),
            [] { return std::shared_ptr<B>(std::make_shared<Derived>()); },
            [name](JsonWriter& w, const B& value, JsonWriteContext& ctx, bool withTypeName) {
                // The lambda owns a copy of the name, since the entry outlives the caller's
                // string; the pointer passed on is used during this call.
                json_detail::WriteRecordObject(w, json_detail::Downcast<const Derived>(value), ctx,
                                               withTypeName ? &name : nullptr);
            },
            [](const Json& j, B& value, JsonReadContext& ctx) {
                json_detail::ReadRecordInto(j, json_detail::Downcast<Derived>(value), ctx);
            }};
        JsonTypes<B>::Add(std::move(entry));
    };
    // Derived is entered in its own table too, so that a "$type" naming it is understood where the
    // pointer is declared as Derived.
    add(std::type_identity<Derived>{});
    (add(std::type_identity<Bases>{}), ...);
}

}  // namespace engine
