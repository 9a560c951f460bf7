#pragma once
// Conversions between C++ values and the Lua stack, and the glue that lets Lua call C++ callables.
//
// Supported: bool; integers (Lua integers, or floats truncated, converted to the C++ type); floats;
// enums (numbers, or names of an exported enum); std::string (Lua strings and numbers); const char*
// and std::string_view (push only); std::optional<T> (nil is nullopt); std::vector<T> (sequences);
// std::map / std::unordered_map (tables); LuaRef (any value); std::function<R(A...)> (Lua functions
// both ways: a Lua function becomes a callable that calls it, a C++ callable becomes a Lua function,
// and each comes back unchanged when it goes through the other side); engine::Routine (from a Lua
// function or coroutine); exported classes by value (copied), by pointer or reference, as
// std::shared_ptr, and engine objects as Ref<T> (userdata over the object's life: using an object
// destroyed in C++ raises a Lua error).
#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/script/LuaInternals.h"
#include "engine/script/LuaRef.h"

namespace engine {

namespace luadetail {

// The exported-object pointer of type T at index (never null).
template <typename T>
T* ToPointer(lua_State* L, int index) {
    Box* box = ToBox(L, index);
    if (!box) ThrowExpected(L, index, ExpectedName(L, typeid(T)));
    CheckAlive(*box);
    if constexpr (std::is_base_of_v<Object, T>) {
        if (box->cls->isObject)
            if (T* p = dynamic_cast<T*>(box->cls->toObject(box->ptr))) return p;
    } else {
        if (void* p = Upcast(*box, FindClass(L, typeid(T)))) return static_cast<T*>(p);
    }
    ThrowExpected(L, index, ExpectedName(L, typeid(T)));
}

template <typename T>
const ClassInfo& RequireClass(lua_State* L) {
    const ClassInfo* cls = FindClass(L, typeid(T));
    if (!cls) throw LuaTypeError("type " + TypeNameOf(typeid(T)) + " is not exported to Lua");
    return *cls;
}

Routine MakeRoutine(lua_State* L, int index);

}  // namespace luadetail

// Exported classes (everything without a specialisation below): registered with LuaClass.
template <typename T, typename Enable>
struct LuaStack {
    static_assert(std::is_class_v<T>, "this type has no Lua conversion");
    static constexpr bool kUserType = true;

    static void Push(lua_State* L, const T& value) {
        static_assert(!std::is_base_of_v<Object, T>, "engine objects go to Lua as pointers or Refs");
        const luadetail::ClassInfo& cls = luadetail::RequireClass<T>(L);
        auto keep = std::make_shared<T>(value);
        luadetail::PushBox(L, {&cls, keep.get(), nullptr, keep});
    }
    static T Get(lua_State* L, int index) {
        static_assert(!std::is_base_of_v<Object, T>, "engine objects come from Lua as pointers or Refs");
        return *luadetail::ToPointer<T>(L, index);
    }
};

template <typename T>
constexpr bool IsLuaUserType() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_class_v<U>) {
        return LuaStack<U>::kUserType;
    } else {
        return false;
    }
}

template <typename T>
struct LuaStack<T*, std::enable_if_t<std::is_class_v<T>>> {
    static constexpr bool kUserType = false;
    using U = std::remove_const_t<T>;

    static void Push(lua_State* L, T* pointer) {
        U* p = const_cast<U*>(pointer);
        if (!p) {
            lua_pushnil(L);
        } else if constexpr (std::is_base_of_v<Object, U>) {
            luadetail::PushObject(L, p, typeid(U));
        } else {
            luadetail::PushBox(L, {&luadetail::RequireClass<U>(L), p, nullptr, nullptr});
        }
    }
    static T* Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        return luadetail::ToPointer<U>(L, index);
    }
};

template <typename T>
struct LuaStack<Ref<T>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const Ref<T>& ref) { LuaStack<T*>::Push(L, ref.Get()); }
    // A destroyed object gives an empty Ref.
    static Ref<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        if (luadetail::Box* box = luadetail::ToBox(L, index); box && box->life && !box->life->object)
            return {};
        return Ref<T>(luadetail::ToPointer<T>(L, index));
    }
};

template <typename T>
struct LuaStack<std::shared_ptr<T>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const std::shared_ptr<T>& value) {
        using U = std::remove_const_t<T>;
        if constexpr (std::is_base_of_v<Object, U>) {
            LuaStack<T*>::Push(L, value.get());
        } else if (!value) {
            lua_pushnil(L);
        } else {
            luadetail::PushBox(L, {&luadetail::RequireClass<U>(L), const_cast<U*>(value.get()), nullptr,
                                   std::const_pointer_cast<U>(value)});
        }
    }
    // Values Lua owns or shares are shared; borrowed ones come without ownership.
    static std::shared_ptr<T> Get(lua_State* L, int index) {
        T* p = LuaStack<T*>::Get(L, index);
        if (!p) return nullptr;
        luadetail::Box* box = luadetail::ToBox(L, index);
        return std::shared_ptr<T>(box->keep, p);
    }
};

template <>
struct LuaStack<bool> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
    // Lua truth: everything but nil and false.
    static bool Get(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
};

template <typename T>
struct LuaStack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
    static T Get(lua_State* L, int index) {
        int isInteger = 0;
        lua_Integer value = lua_tointegerx(L, index, &isInteger);
        if (isInteger) return static_cast<T>(value);
        int isNumber = 0;
        lua_Number number = lua_tonumberx(L, index, &isNumber);
        if (!isNumber) luadetail::ThrowExpected(L, index, "number");
        // -2^63 <= n < 2^63: the range a float truncates into a Lua integer without overflow.
        if (!std::isfinite(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
            throw LuaTypeError("number has no integer representation");
        return static_cast<T>(static_cast<lua_Integer>(std::trunc(number)));
    }
};

template <typename T>
struct LuaStack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static T Get(lua_State* L, int index) {
        int isNumber = 0;
        lua_Number number = lua_tonumberx(L, index, &isNumber);
        if (!isNumber) luadetail::ThrowExpected(L, index, "number");
        return static_cast<T>(number);
    }
};

template <typename T>
struct LuaStack<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
    // A number, or the name of a value of the exported enum.
    static T Get(lua_State* L, int index) {
        if (lua_type(L, index) == LUA_TSTRING) {
            const luadetail::EnumInfo* info = luadetail::FindEnum(L, typeid(T));
            std::string name = lua_tostring(L, index);
            if (info) {
                auto it = info->values.find(name);
                if (it != info->values.end()) return static_cast<T>(it->second);
            }
            throw LuaTypeError("'" + name + "' is not a value of " +
                               (info ? info->name : TypeNameOf(typeid(T))));
        }
        int isInteger = 0;
        lua_Integer value = lua_tointegerx(L, index, &isInteger);
        if (!isInteger) luadetail::ThrowExpected(L, index, "enum value");
        return static_cast<T>(value);
    }
};

template <>
struct LuaStack<std::string> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const std::string& value) {
        lua_pushlstring(L, value.data(), value.size());
    }
    // Strings, and numbers in Lua's text form.
    static std::string Get(lua_State* L, int index) {
        int type = lua_type(L, index);
        if (type != LUA_TSTRING && type != LUA_TNUMBER) luadetail::ThrowExpected(L, index, "string");
        // A copy, so that converting a number does not change the value in place (a table key in
        // the middle of lua_next, for one).
        lua_pushvalue(L, index);
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        std::string out(text, size);
        lua_pop(L, 1);
        return out;
    }
};

template <>
struct LuaStack<const char*> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const char* value) {
        if (value) {
            lua_pushstring(L, value);
        } else {
            lua_pushnil(L);
        }
    }
};

template <>
struct LuaStack<std::string_view> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
};

template <typename T>
struct LuaStack<std::optional<T>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value) {
            LuaStack<T>::Push(L, *value);
        } else {
            lua_pushnil(L);
        }
    }
    static std::optional<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return std::nullopt;
        return LuaStack<T>::Get(L, index);
    }
};

template <typename T, typename A>
struct LuaStack<std::vector<T, A>> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const std::vector<T, A>& values) {
        luadetail::CheckStack(L, 2);
        lua_createtable(L, static_cast<int>(values.size()), 0);
        lua_Integer i = 1;
        for (const auto& value : values) {
            LuaStack<T>::Push(L, value);
            lua_rawseti(L, -2, i++);
        }
    }
    // A table's sequence 1..#t.
    static std::vector<T, A> Get(lua_State* L, int index) {
        if (!lua_istable(L, index)) luadetail::ThrowExpected(L, index, "table");
        index = lua_absindex(L, index);
        luadetail::CheckStack(L, 2);
        std::vector<T, A> out;
        lua_Unsigned count = lua_rawlen(L, index);
        out.reserve(count);
        for (lua_Unsigned i = 1; i <= count; ++i) {
            lua_rawgeti(L, index, static_cast<lua_Integer>(i));
            try {
                out.push_back(LuaStack<T>::Get(L, -1));
            } catch (const LuaTypeError& e) {
                lua_pop(L, 1);
                throw LuaTypeError("element " + std::to_string(i) + ": " + e.what());
            }
            lua_pop(L, 1);
        }
        return out;
    }
};

template <typename Map>
struct LuaTableStack {
    static constexpr bool kUserType = false;
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    static void Push(lua_State* L, const Map& values) {
        luadetail::CheckStack(L, 3);
        lua_createtable(L, 0, static_cast<int>(values.size()));
        for (const auto& [key, value] : values) {
            LuaStack<K>::Push(L, key);
            LuaStack<V>::Push(L, value);
            lua_rawset(L, -3);
        }
    }
    static Map Get(lua_State* L, int index) {
        if (!lua_istable(L, index)) luadetail::ThrowExpected(L, index, "table");
        index = lua_absindex(L, index);
        luadetail::CheckStack(L, 3);
        Map out;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            try {
                out.emplace(LuaStack<K>::Get(L, -2), LuaStack<V>::Get(L, -1));
            } catch (const LuaTypeError&) {
                lua_pop(L, 2);
                throw;
            }
            lua_pop(L, 1);
        }
        return out;
    }
};

template <typename K, typename V, typename C, typename A>
struct LuaStack<std::map<K, V, C, A>> : LuaTableStack<std::map<K, V, C, A>> {};
template <typename K, typename V, typename H, typename E, typename A>
struct LuaStack<std::unordered_map<K, V, H, E, A>> : LuaTableStack<std::unordered_map<K, V, H, E, A>> {};

// A boxed value: nil, booleans, integers (as int64_t), numbers (as double) and strings both ways;
// other Lua values come as a LuaRef, and a LuaRef goes back as its value.
template <>
struct LuaStack<std::any> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const std::any& value);
    static std::any Get(lua_State* L, int index);
};

template <>
struct LuaStack<LuaRef> {
    static constexpr bool kUserType = false;
    static void Push(lua_State* L, const LuaRef& ref) { ref.Push(L); }
    static LuaRef Get(lua_State* L, int index) { return LuaRef(L, index); }
};

template <>
struct LuaStack<Routine> {
    static constexpr bool kUserType = false;
    // A Lua function (run as a new coroutine) or a suspended coroutine, driven by the routine system.
    static Routine Get(lua_State* L, int index) { return luadetail::MakeRoutine(L, index); }
};

// ---- calling C++ from Lua ----

namespace luadetail {

template <typename R, typename... A>
struct Signature {
    using Result = R;
    using Args = std::tuple<A...>;
};

template <typename F>
struct CallOperator;
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...)> : Signature<R, A...> {};
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...) const> : Signature<R, A...> {};
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...) noexcept> : Signature<R, A...> {};
template <typename R, typename C, typename... A>
struct CallOperator<R (C::*)(A...) const noexcept> : Signature<R, A...> {};

// Lambdas and function objects.
template <typename F>
struct CallableTraits : CallOperator<decltype(&F::operator())> {};
template <typename R, typename... A>
struct CallableTraits<R (*)(A...)> : Signature<R, A...> {};
template <typename R, typename... A>
struct CallableTraits<R (*)(A...) noexcept> : Signature<R, A...> {};
template <typename R, typename... A>
struct CallableTraits<std::function<R(A...)>> : Signature<R, A...> {};
// Member functions take the object as their first argument.
template <typename R, typename C, typename... A>
struct CallableTraits<R (C::*)(A...)> : Signature<R, C&, A...> {};
template <typename R, typename C, typename... A>
struct CallableTraits<R (C::*)(A...) const> : Signature<R, const C&, A...> {};
template <typename R, typename C, typename... A>
struct CallableTraits<R (C::*)(A...) noexcept> : Signature<R, C&, A...> {};
template <typename R, typename C, typename... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : Signature<R, const C&, A...> {};

// How an argument is held between conversion and the call: references to exported objects refer
// into the userdata, everything else is a converted value.
template <typename A>
struct ArgHolder {
    using Type = std::decay_t<A>;
    static Type Get(lua_State* L, int index) { return LuaStack<Type>::Get(L, index); }
};
template <typename A>
requires(IsLuaUserType<A>()) struct ArgHolder<A&> {
    using Type = A&;
    static A& Get(lua_State* L, int index) { return *ToPointer<std::remove_const_t<A>>(L, index); }
};

template <typename A>
typename ArgHolder<A>::Type GetArg(lua_State* L, int index) {
    try {
        return ArgHolder<A>::Get(L, index);
    } catch (const ArgError&) {
        throw;
    } catch (const DestroyedError&) {
        throw;
    } catch (const LuaTypeError& e) {
        throw ArgError(index, e.what());
    }
}

template <typename R>
void PushResult(lua_State* L, R&& value) {
    using T = std::remove_reference_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<T> && IsLuaUserType<T>()) {
        // A non-const reference to an exported object refers to that object, not to a copy.
        LuaStack<T*>::Push(L, &value);
    } else {
        LuaStack<std::decay_t<R>>::Push(L, value);
    }
}

template <typename F, typename R, typename... A, size_t... I>
int Invoke(lua_State* L, F& f, std::tuple<A...>*, std::index_sequence<I...>) {
    CheckStack(L, 4);
    std::tuple<typename ArgHolder<A>::Type...> args{GetArg<A>(L, static_cast<int>(I) + 1)...};
    if constexpr (std::is_void_v<R>) {
        std::invoke(f, std::forward<A>(std::get<I>(args))...);
        return 0;
    } else {
        PushResult<R>(L, std::invoke(f, std::forward<A>(std::get<I>(args))...));
        return 1;
    }
}

// A thunk calling f with arguments converted from stack positions 1, 2, ...
template <typename F>
Thunk MakeThunk(F f) {
    using Traits = CallableTraits<F>;
    using Args = typename Traits::Args;
    using R = typename Traits::Result;
    return [f = std::move(f)](lua_State* L) mutable -> int {
        return Invoke<F, R>(L, f, static_cast<Args*>(nullptr),
                            std::make_index_sequence<std::tuple_size_v<Args>>{});
    };
}

}  // namespace luadetail

// The C++ side of a Lua function: calling it calls the Lua function (errors as LuaError).
template <typename Sig>
struct LuaFunctor;
template <typename R, typename... A>
struct LuaFunctor<R(A...)> {
    LuaRef function;
    R operator()(A... args) const { return function.template Call<R>(args...); }
};

// The identity of a callable that came from Lua (see LuaRef::Key); nullopt for C++ callables.
template <typename R, typename... A>
std::optional<HandlerKey> LuaHandlerKey(const std::function<R(A...)>& callable) {
    if (auto* functor = callable.template target<LuaFunctor<R(A...)>>()) return functor->function.Key();
    return std::nullopt;
}

template <typename R, typename... A>
struct LuaStack<std::function<R(A...)>> {
    static constexpr bool kUserType = false;
    using Function = std::function<R(A...)>;

    static void Push(lua_State* L, const Function& callable) {
        if (!callable) {
            lua_pushnil(L);
        } else if (auto* functor = callable.template target<LuaFunctor<R(A...)>>()) {
            functor->function.Push(L);
        } else {
            luadetail::PushThunk(L, luadetail::MakeThunk(callable), "function", typeid(Function),
                                 std::make_shared<Function>(callable));
        }
    }
    // nil gives an empty function; a function or a table with __call gives a callable.
    static Function Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        if (auto* original = luadetail::ThunkOriginal(L, index, typeid(Function)))
            return *static_cast<const Function*>(original);
        bool callable = lua_isfunction(L, index);
        if (!callable && luaL_getmetafield(L, index, "__call") != LUA_TNIL) {
            lua_pop(L, 1);
            callable = true;
        }
        if (!callable) luadetail::ThrowExpected(L, index, "function");
        return LuaFunctor<R(A...)>{LuaRef(L, index)};
    }
};

// ---- LuaRef templates ----

namespace luadetail {
// The type an argument is pushed as: string literals as const char*, everything else decayed.
template <typename A>
using PushAs = std::decay_t<const A>;
}  // namespace luadetail

template <typename T>
T LuaRef::As() const {
    lua_State* L = MainOrThrow();
    luadetail::StackGuard guard(L);
    Push(L);
    try {
        return LuaStack<T>::Get(L, -1);
    } catch (const LuaTypeError& e) {
        throw LuaError(e.what());
    }
}

template <typename T, typename K>
T LuaRef::Get(const K& key) const {
    lua_State* L = MainOrThrow();
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 3);
    Push(L);
    if (!lua_istable(L, -1))
        throw LuaError("attempt to index a " + std::string(luaL_typename(L, -1)) + " value");
    LuaStack<luadetail::PushAs<K>>::Push(L, key);
    lua_rawget(L, -2);
    try {
        return LuaStack<T>::Get(L, -1);
    } catch (const LuaTypeError& e) {
        throw LuaError(e.what());
    }
}

template <typename K, typename V>
void LuaRef::Set(const K& key, const V& value) const {
    lua_State* L = MainOrThrow();
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, 3);
    Push(L);
    if (!lua_istable(L, -1))
        throw LuaError("attempt to index a " + std::string(luaL_typename(L, -1)) + " value");
    LuaStack<luadetail::PushAs<K>>::Push(L, key);
    LuaStack<luadetail::PushAs<V>>::Push(L, value);
    lua_rawset(L, -3);
}

template <typename R, typename... A>
R LuaRef::Call(const A&... args) const {
    lua_State* L = MainOrThrow();
    luadetail::CallScope scope(luadetail::LifeOf(L));
    luadetail::StackGuard guard(L);
    luadetail::CheckStack(L, static_cast<int>(sizeof...(A)) + 4);
    Push(L);
    (LuaStack<luadetail::PushAs<A>>::Push(L, args), ...);
    if constexpr (std::is_void_v<R>) {
        luadetail::ProtectedCall(L, static_cast<int>(sizeof...(A)), 0);
    } else {
        luadetail::ProtectedCall(L, static_cast<int>(sizeof...(A)), 1);
        try {
            return LuaStack<R>::Get(L, -1);
        } catch (const LuaTypeError& e) {
            throw LuaError(std::string("bad result of a Lua function: ") + e.what());
        }
    }
}

inline void LuaStack<std::any>::Push(lua_State* L, const std::any& value) {
    if (!value.has_value()) {
        lua_pushnil(L);
    } else if (auto* b = std::any_cast<bool>(&value)) {
        LuaStack<bool>::Push(L, *b);
    } else if (auto* i = std::any_cast<int>(&value)) {
        LuaStack<int>::Push(L, *i);
    } else if (auto* l = std::any_cast<int64_t>(&value)) {
        LuaStack<int64_t>::Push(L, *l);
    } else if (auto* f = std::any_cast<float>(&value)) {
        LuaStack<float>::Push(L, *f);
    } else if (auto* d = std::any_cast<double>(&value)) {
        LuaStack<double>::Push(L, *d);
    } else if (auto* s = std::any_cast<std::string>(&value)) {
        LuaStack<std::string>::Push(L, *s);
    } else if (auto* c = std::any_cast<const char*>(&value)) {
        LuaStack<const char*>::Push(L, *c);
    } else if (auto* r = std::any_cast<LuaRef>(&value)) {
        r->Push(L);
    } else {
        throw LuaTypeError("a boxed " + TypeNameOf(value.type()) + " has no Lua form");
    }
}

inline std::any LuaStack<std::any>::Get(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return {};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) return static_cast<int64_t>(lua_tointeger(L, index));
            return static_cast<double>(lua_tonumber(L, index));
        case LUA_TSTRING:
            return LuaStack<std::string>::Get(L, index);
        default:
            return LuaRef(L, index);
    }
}

}  // namespace engine
