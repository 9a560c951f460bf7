#pragma once
// Declaring a record's JSON members once gives it both directions (JsonSerialize.h).
//
//   struct KeyValue {
//       int Key = 0;
//       int Value = 0;
//       ENGINE_JSON_RECORD(KeyValue, Key, Value)   // in a public section; members in written order
//   };
//
// A derived record lists its own members; its base's members follow (saved files hold a derived
// class's members first): ENGINE_JSON_RECORD_DERIVED(Derived, Base, extra1, extra2).
// A record whose JSON names differ from its C++ names, or that has properties, writes the list by hand:
//
//   static auto JsonMembers() {
//       return std::make_tuple(engine::JsonField("class", &Row::klass),
//                              engine::JsonProperty("Gold", &Row::Gold),             // written, not read
//                              engine::JsonProperty("X", &Row::X, &Row::SetX));      // both directions
//   }
//   using EngineJsonSelf = Row;
//
// Types outside our control declare at namespace scope: ENGINE_JSON_RECORD_EXTERNAL(Type, members...).
// Enumerations whose names are needed (maps keyed by them, names in text) declare
// ENGINE_JSON_ENUM(Enum, A, B, C) at namespace scope, or ENGINE_JSON_ENUM_IN_CLASS inside the class
// that holds a nested enumeration.
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/json/JsonMacros.h"

namespace engine {

template <typename C, typename M>
struct JsonFieldDesc {
    std::string_view name;
    M C::*member;
};

template <typename C, typename Get, typename Set>
struct JsonPropertyDesc {
    std::string_view name;
    Get get;
    Set set;  // std::nullptr_t: written only
};

template <typename C, typename M>
constexpr JsonFieldDesc<C, M> JsonField(std::string_view name, M C::*member) {
    return {name, member};
}

template <typename C, typename R>
constexpr auto JsonProperty(std::string_view name, R (C::*get)() const) {
    return JsonPropertyDesc<C, R (C::*)() const, std::nullptr_t>{name, get, nullptr};
}

template <typename C, typename R, typename A, typename S>
constexpr auto JsonProperty(std::string_view name, R (C::*get)() const, S (C::*set)(A)) {
    return JsonPropertyDesc<C, R (C::*)() const, S (C::*)(A)>{name, get, set};
}

template <typename E>
struct JsonEnumName {
    E value;
    std::string_view name;
};

template <typename T>
concept JsonIntrusiveRecord = requires {
    T::JsonMembers();
    requires std::is_same_v<typename T::EngineJsonSelf, T>;
};

template <typename T>
concept JsonExternalRecord = requires {
    EngineJsonMembers(std::type_identity<T>{});
};

template <typename T>
concept JsonRecordType = JsonIntrusiveRecord<T> || JsonExternalRecord<T>;

template <typename E>
concept JsonNamedEnum = std::is_enum_v<E> && requires {
    EngineJsonEnumNames(std::type_identity<E>{});
};

template <JsonRecordType T>
const auto& JsonMembersOf() {
    static const auto members = [] {
        if constexpr (JsonIntrusiveRecord<T>) {
            return T::JsonMembers();
        } else {
            return EngineJsonMembers(std::type_identity<T>{});
        }
    }();
    return members;
}

template <JsonNamedEnum E>
std::optional<std::string_view> JsonEnumToName(E value) {
    for (const auto& entry : EngineJsonEnumNames(std::type_identity<E>{})) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

// Exact match first, then ignoring ASCII case (saved files and tables may spell a name in any case).
template <JsonNamedEnum E>
std::optional<E> JsonEnumFromName(std::string_view name) {
    auto names = EngineJsonEnumNames(std::type_identity<E>{});
    for (const auto& entry : names) {
        if (entry.name == name) return entry.value;
    }
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& entry : names) {
        if (entry.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = lower(entry.name[i]) == lower(name[i]);
        if (same) return entry.value;
    }
    return std::nullopt;
}

}  // namespace engine

#define ENGINE_JSON_MEMBER_ENTRY(Type, member) ::engine::JsonField(#member, &Type::member)

#define ENGINE_JSON_RECORD(Type, ...)                                                            \
    using EngineJsonSelf = Type;                                                                 \
    static auto JsonMembers() {                                                                  \
        return std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_MEMBER_ENTRY, Type, __VA_ARGS__)); \
    }

#define ENGINE_JSON_RECORD_DERIVED(Type, Base, ...)                                           \
    using EngineJsonSelf = Type;                                                              \
    static auto JsonMembers() {                                                               \
        return std::tuple_cat(                                                                \
            std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_MEMBER_ENTRY, Type, __VA_ARGS__)), \
            Base::JsonMembers());                                                             \
    }

#define ENGINE_JSON_RECORD_EXTERNAL(Type, ...)                                                   \
    [[maybe_unused]] inline auto EngineJsonMembers(std::type_identity<Type>) {                   \
        return std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_MEMBER_ENTRY, Type, __VA_ARGS__)); \
    }

#define ENGINE_JSON_ENUM_ENTRY(Enum, value) \
    ::engine::JsonEnumName<Enum> {          \
        Enum::value, #value                 \
    }

#define ENGINE_JSON_ENUM(Enum, ...)                                                            \
    [[maybe_unused]] inline std::span<const ::engine::JsonEnumName<Enum>> EngineJsonEnumNames( \
        std::type_identity<Enum>) {                                                            \
        static const ::engine::JsonEnumName<Enum> names[] = {                                  \
            ENGINE_PP_FOR_EACH(ENGINE_JSON_ENUM_ENTRY, Enum, __VA_ARGS__)};                    \
        return names;                                                                          \
    }

#define ENGINE_JSON_ENUM_IN_CLASS(Enum, ...)                                                             \
    friend std::span<const ::engine::JsonEnumName<Enum>> EngineJsonEnumNames(std::type_identity<Enum>) { \
        static const ::engine::JsonEnumName<Enum> names[] = {                                            \
            ENGINE_PP_FOR_EACH(ENGINE_JSON_ENUM_ENTRY, Enum, __VA_ARGS__)};                              \
        return names;                                                                                    \
    }
