#pragma once
// Declarative export of a C++ class to Lua.
//
//   LuaClass<Shop>(lua, "Shop")
//       .Constructor<std::string>()                 // Shop("name") or Shop.new("name")
//       .Static("Open", &Shop::Open)                // Shop.Open(...)
//       .StaticProperty("Instance", &Shop::Instance)
//       .Method("Buy", &Shop::Buy)                  // shop:Buy(...)
//       .Field("gold", &Shop::gold)                 // shop.gold, shop.gold = 3
//       .Field("id", &Shop::id, LuaAccess::ReadOnly)
//       .Property("Name", &Shop::Name, &Shop::SetName);
//
// Methods, getters and setters may be member functions or callables whose first parameter is the
// object (Shop& / const Shop&). Engine objects (classes derived from Object) are userdata over the
// object's life: once destroyed in C++, using them raises a Lua error. A class derived from an
// exported class names it with Base<B>() and then has its members too. Members found nowhere read
// as nil; assigning to them, or to read-only ones, raises an error.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/script/LuaState.h"

namespace engine {

enum class LuaAccess { ReadWrite, ReadOnly };

template <typename T>
class LuaClass {
  public:
    LuaClass(LuaState& lua, const std::string& name) : lua_(lua), info_(lua.AddClass(typeid(T), name)) {
        if constexpr (std::is_base_of_v<Object, T>) {
            info_.isObject = true;
            info_.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
            info_.toObject = [](void* p) -> Object* { return static_cast<T*>(p); };
        }
    }

    // B must be exported already.
    template <typename B>
    LuaClass& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B> needs a base class of T");
        luadetail::ClassInfo* base = lua_.FindClass(typeid(B));
        if (!base) throw std::logic_error("export the base class of " + info_.name + " first");
        info_.base = base;
        info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    // Foo(args...) and Foo.new(args...) make a Lua-owned object.
    template <typename... A>
    LuaClass& Constructor() {
        static_assert(!std::is_base_of_v<Object, T>, "engine objects are made by the engine, not by Lua");
        return Static("new", [](A... args) { return std::make_shared<T>(std::move(args)...); });
    }

    template <typename F>
    LuaClass& Method(const std::string& name, F function) {
        SetInTable(info_.methods, name, luadetail::MakeThunk(std::move(function)));
        return *this;
    }

    template <typename F>
    LuaClass& Static(const std::string& name, F function) {
        SetInTable(info_.classTable, name, luadetail::MakeThunk(std::move(function)));
        return *this;
    }

    template <typename V>
    LuaClass& Field(const std::string& name, V T::*member, LuaAccess access = LuaAccess::ReadWrite) {
        info_.getters[name] =
            luadetail::MakeThunk([member](const T& self) -> const V& { return self.*member; });
        if constexpr (!std::is_const_v<V>) {
            if (access == LuaAccess::ReadWrite)
                info_.setters[name] =
                    luadetail::MakeThunk([member](T& self, V value) { self.*member = std::move(value); });
        }
        return *this;
    }

    // Read-only.
    template <typename G>
    LuaClass& Property(const std::string& name, G getter) {
        info_.getters[name] = luadetail::MakeThunk(std::move(getter));
        return *this;
    }
    template <typename G, typename S>
    LuaClass& Property(const std::string& name, G getter, S setter) {
        info_.getters[name] = luadetail::MakeThunk(std::move(getter));
        info_.setters[name] = luadetail::MakeThunk(std::move(setter));
        return *this;
    }

    // Class-level values: Foo.Instance. The getter takes nothing, the setter the value.
    template <typename G>
    LuaClass& StaticProperty(const std::string& name, G getter) {
        info_.staticGetters[name] = luadetail::MakeThunk(std::move(getter));
        return *this;
    }
    template <typename G, typename S>
    LuaClass& StaticProperty(const std::string& name, G getter, S setter) {
        info_.staticGetters[name] = luadetail::MakeThunk(std::move(getter));
        info_.staticSetters[name] = luadetail::MakeThunk(std::move(setter));
        return *this;
    }
    template <typename V>
    LuaClass& StaticField(const std::string& name, V* variable, LuaAccess access = LuaAccess::ReadWrite) {
        info_.staticGetters[name] = luadetail::MakeThunk([variable]() -> const V& { return *variable; });
        if constexpr (!std::is_const_v<V>) {
            if (access == LuaAccess::ReadWrite)
                info_.staticSetters[name] =
                    luadetail::MakeThunk([variable](V value) { *variable = std::move(value); });
        }
        return *this;
    }

  private:
    void SetInTable(int tableRef, const std::string& name, luadetail::Thunk thunk) {
        lua_State* L = lua_.L();
        if (!L) throw LuaError("the Lua state is closed");
        luadetail::StackGuard guard(L);
        luadetail::CheckStack(L, 3);
        lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
        lua_pushlstring(L, name.data(), name.size());
        luadetail::PushThunk(L, std::move(thunk), info_.name + "." + name);
        lua_rawset(L, -3);
    }

    LuaState& lua_;
    luadetail::ClassInfo& info_;
};

}  // namespace engine
