/*
 * Registers the game's compiled services, records and events in a Lua state and converts the
 * values that cross between the two sides. ExportAll runs the groups in order, with ExportCore
 * covering those written here. Resources and event arguments bound for a script are wrapped in
 * LoadedAsset or EventArgumentView, whose LuaStack specializations choose the Lua form or nil, and
 * arguments coming from a script go through EventArgumentFromScript. Script functions are kept as
 * LuaRef inside compiled callbacks, which check that the Lua environment is still open before each
 * call.
 */
#include "script/LuaExports.h"

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/ComponentController.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TimeTools.h"
#include "core/TransFormExtension.h"
#include "core/WholeDefine.h"
#include "data/config/LocalData_Item.h"
#include "data/io/AssetBundleTools.h"
#include "data/io/IOTools.h"
#include "data/io/ResourceLoadTools.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaEnum.h"
#include "engine/storage/PlayerPrefs.h"
#include "script/LuaExternalExports.h"

namespace {

// A loaded resource of any kind on its way to a script.
struct LoadedAsset {
    // Left empty for an unknown resource kind, which a script then receives as nil.
    std::any value;
};

// A compiled event argument on its way to a script handler.
struct EventArgumentView {
    // Borrowed from the event being raised, so a view must not outlive the handler call it is made
    // for. Push dereferences it without a check, so it has to be set.
    const std::any* value = nullptr;
};

// Compares exact types: a short, an unsigned or an enum inside the std::any is not on the list and
// reaches the script as nil. An empty value counts as plain. LuaRef is listed so that a script's
// own object, sent through an event, comes back to script handlers as it was.
bool HasPlainScriptForm(const std::any& value) {
    const std::type_info& type = value.type();
    return !value.has_value() || type == typeid(bool) || type == typeid(int) || type == typeid(int64_t) ||
           type == typeid(float) || type == typeid(double) || type == typeid(std::string) ||
           type == typeid(const char*) || type == typeid(engine::LuaRef);
}

}  // namespace

namespace engine {

// Both specializations must stand ahead of the export functions below: C++ requires an explicit
// specialization to be declared before the first use that would instantiate the general template.
template <>
struct LuaStack<LoadedAsset> {
    static constexpr bool kUserType = false;
    // Object templates come as their new instance; text assets and sprites as themselves.
    static void Push(lua_State* L, const LoadedAsset& asset) {
        // The pointer form of any_cast yields null on a mismatch, so the kinds are tried in turn.
        // The match is exact, and a further kind of resource needs its own branch here as well as
        // a name in AssetKind.
        if (auto* object = std::any_cast<GameObject*>(&asset.value)) {
            LuaStack<GameObject*>::Push(L, *object);
        } else if (auto* text = std::any_cast<std::shared_ptr<TextAsset>>(&asset.value)) {
            LuaStack<std::shared_ptr<TextAsset>>::Push(L, *text);
        } else if (auto* sprite = std::any_cast<std::shared_ptr<Sprite>>(&asset.value)) {
            LuaStack<std::shared_ptr<Sprite>>::Push(L, *sprite);
        } else {
            // Every branch pushes exactly one value, so the script call has its result even when
            // there is no asset.
            lua_pushnil(L);
        }
    }
};

template <>
struct LuaStack<EventArgumentView> {
    static constexpr bool kUserType = false;
    // Values without a script form (compiled records the scripts do not know) arrive as nil.
    static void Push(lua_State* L, const EventArgumentView& view) {
        const std::any& value = *view.value;
        // Tested ahead of the plain forms because KeyValue is a record and not in their list;
        // ExportEvents registers the class under which scripts see it.
        if (auto* pair = std::any_cast<WholeDefine::KeyValue>(&value)) {
            LuaStack<WholeDefine::KeyValue>::Push(L, *pair);
        } else if (HasPlainScriptForm(value)) {
            LuaStack<std::any>::Push(L, value);
        } else {
            lua_pushnil(L);
        }
    }
};

}  // namespace engine

namespace {

using engine::LuaClass;
using engine::LuaRef;

// The names are matched with case, so "sprite" gives null just as an unknown word does. The
// callers must test for null before they dereference the result; they log an error and return an
// empty LoadedAsset.
const std::type_info* AssetKind(const std::string& kind) {
    if (kind == "GameObject") return &typeid(engine::GameObject);
    if (kind == "TextAsset") return &typeid(engine::TextAsset);
    if (kind == "Sprite") return &typeid(engine::Sprite);
    return nullptr;
}

// A script function as a compiled action; it does nothing once its environment is closed.
std::function<void()> ScriptAction(const LuaRef& function) {
    // The lambda holds its own LuaRef, and the check runs at each call, not when the action is
    // made, because a listener can outlast the Lua environment it came from.
    return [function] {
        if (function.MainThread()) function.Call<void>();
    };
}

// Called while a listener is being registered, so a wrong argument fails in the script line that
// passed it and not later when the callback is due. The caller's name leads the message, as in
// "EventMgr.Add: function expected". Nil is refused as well.
LuaRef RequireFunction(const LuaRef& value, const char* what) {
    if (!value.IsFunction()) throw engine::LuaTypeError(std::string(what) + ": function expected");
    return value;
}

void ExportTexts(engine::LuaState& lua) {
    // The text of a key of the language table; "" where the table lacks it.
    lua.SetFunction("LocalText", [](const std::string& key) { return LocalText(key); });
    // The localized name of a bag item; nil for an item the item table lacks.
    lua.SetFunction("GameItemName", [](int itemID) -> std::optional<std::string> {
        // Two different misses: an id without a row gives nil, while a row whose name key has no
        // text gives "".
        auto row = LocalData_Item::Instance().GetGameItemConfig(itemID);
        if (!row) return std::nullopt;
        // Name is a key of the language table and not the text to show, hence the second lookup.
        return LocalText(row->Name);
    });
}

void ExportEvents(engine::LuaState& lua) {
    engine::LuaEnum<GameEvent> events(lua, "GameEvent");
    int count = 0;
    // Fills in count as well as returning the array. The script enum follows this list, so an
    // event added to it reaches the scripts without a change here.
    const GameEvent* all = AllGameEvents(&count);
    for (int i = 0; i < count; ++i)
        events.Value(std::string(GameEventName(all[i])), all[i]);

    // Scripts build a pair from two whole numbers, Key first, and can pass it as an event
    // argument; EventArgumentFromScript then turns it back into the compiled record.
    LuaClass<WholeDefine::KeyValue>(lua, "KeyValue")
        .Constructor<int, int>()
        .Field("Key", &WholeDefine::KeyValue::Key)
        .Field("Value", &WholeDefine::KeyValue::Value);

    // Script handlers are told apart by the identity of their function, so removing the function
    // that was added removes that entry.
    LuaClass<EventMgr>(lua, "EventMgr")
        .Static("Add",
                [](GameEvent type, LuaRef handler) {
                    // A nil handler does not raise the type error below: it is handed on as an
                    // empty key with a null callback, and EventMgr::Add decides what that means.
                    if (handler.IsNil()) {
                        EventMgr::Add(type, engine::HandlerKey{}, nullptr);
                        return;
                    }
                    RequireFunction(handler, "EventMgr.Add");
                    // The key has to come from the function itself, since Remove is given just the
                    // function and a std::function cannot be compared. The view wraps the address
                    // of the argument, which is enough because the script call ends before this
                    // lambda returns.
                    EventMgr::Add(type, handler.Key(), [handler](const std::any& argument) {
                        if (handler.MainThread()) handler.Call<void>(EventArgumentView{&argument});
                    });
                })
        .Static("Remove",
                [](GameEvent type, LuaRef handler) {
                    // Removing nil does nothing, whereas adding nil is passed on to EventMgr.
                    if (!handler.IsNil()) EventMgr::Remove(type, handler.Key());
                })
        .Static("Tigger",
                [](GameEvent type, std::optional<LuaRef> argument) {
                    // The event type goes into the conversion too, because it decides whether a
                    // whole number travels as int or int64_t. A call without an argument is
                    // converted from an empty LuaRef.
                    EventMgr::Tigger(type,
                                     LuaExports::EventArgumentFromScript(type, argument.value_or(LuaRef{})));
                })
        .Static("Clear", [] { EventMgr::Clear(); });
}

void ExportStorage(engine::LuaState& lua) {
    // The scripts' own saved state: text under a key, written to disk by Save.
    LuaClass<engine::PlayerPrefs>(lua, "PlayerPrefs")
        .Static("GetString",
                [](const std::string& key, std::optional<std::string> fallback) {
                    // Without a fallback a missing key reads as "", the same as a saved empty
                    // text; a script that must tell them apart asks HasKey.
                    return engine::PlayerPrefs::GetString(key, fallback.value_or(""));
                })
        .Static("SetString", [](const std::string& key,
                                const std::string& value) { engine::PlayerPrefs::SetString(key, value); })
        .Static("HasKey", [](const std::string& key) { return engine::PlayerPrefs::HasKey(key); })
        .Static("Save", [] { return engine::PlayerPrefs::Save(); });

    // Instance hands out the address of the singleton, so scripts and compiled code work on the
    // same object. The other services with an Instance property do likewise.
    LuaClass<IOTools>(lua, "IOTools")
        .StaticProperty("Instance", [] { return &IOTools::Instance(); })
        .Method("ReadFile", &IOTools::ReadFile)
        .Method("WriteFile", &IOTools::WriteFile)
        .Method("IsFileExist", &IOTools::IsFileExist);
}

void ExportResources(engine::LuaState& lua) {
    LuaClass<engine::TextAsset>(lua, "TextAsset")
        .Property("name", [](const engine::TextAsset& t) { return t.name(); })
        .Property("text", [](const engine::TextAsset& t) { return std::string(t.text()); })
        .Property("bytes", [](const engine::TextAsset& t) { return t.bytes(); });
    // The fields are read-only because sprites are handed out through shared pointers, so a write
    // from one script would show for every other holder.
    LuaClass<engine::Sprite>(lua, "Sprite")
        .Field("name", &engine::Sprite::name, engine::LuaAccess::ReadOnly)
        .Field("width", &engine::Sprite::width, engine::LuaAccess::ReadOnly)
        .Field("height", &engine::Sprite::height, engine::LuaAccess::ReadOnly)
        // A picture drawn from its name (art the game does not ship).
        .Static("Generated",
                [](const std::string& name, std::optional<int> width, std::optional<int> height) {
                    // Each size has its own default: Generated("a", 128) gives a picture 128 wide
                    // and 256 high.
                    return engine::Sprite::Generated(name, width.value_or(256), height.value_or(256));
                })
        // The sprite at a resource path; nil, without a log line, where there is none.
        .Static("LoadIfPresent", [](const std::string& path) { return engine::Sprite::LoadIfPresent(path); });

    LuaClass<ResourceLoadTools>(lua, "ResourceLoadTools")
        .StaticProperty("Instance", [] { return &ResourceLoadTools::Instance(); })
        // Load(path) any kind; Load(path, "GameObject" | "TextAsset" | "Sprite") that kind.
        .Method("Load",
                [](const ResourceLoadTools& self, const std::string& path, std::optional<std::string> kind) {
                    // Without a kind the loader chooses the type, and LoadedAsset's Push sorts out
                    // what came back.
                    if (!kind) return LoadedAsset{self.Load(path)};
                    const std::type_info* type = AssetKind(*kind);
                    // An unknown kind is logged and gives nil instead of raising a Lua error, so
                    // the script goes on running and has to check the result.
                    if (!type) {
                        engine::Log::Error("ResourceLoadTools.Load: unknown resource kind " + *kind);
                        return LoadedAsset{};
                    }
                    return LoadedAsset{self.Load(path, *type)};
                })
        .Method("ReadResourceFile", [](const ResourceLoadTools& self, const std::string& path) {
            return self.ReadResourceFile(path);
        });

    LuaClass<AssetBundleTools>(lua, "AssetBundleTools")
        .StaticProperty("Instance", [] { return &AssetBundleTools::Instance(); })
        .Method("LoadAB", &AssetBundleTools::LoadAB)
        .Method(
            "LoadAssetBundle",
            [](AssetBundleTools& self, const std::string& abPath, const std::string& abName,
               const std::string& resName, std::optional<std::string> kind) {
                // Follows the same rules for the kind as ResourceLoadTools.Load above; change the
                // two together.
                if (!kind) return LoadedAsset{self.LoadAssetBundle(abPath, abName, resName)};
                const std::type_info* type = AssetKind(*kind);
                if (!type) {
                    engine::Log::Error("AssetBundleTools.LoadAssetBundle: unknown resource kind " + *kind);
                    return LoadedAsset{};
                }
                return LoadedAsset{self.LoadAssetBundle(abPath, abName, resName, *type)};
            })
        .Method("LoadAssetBundleText", &AssetBundleTools::LoadAssetBundleText)
        .Method("LoadAssetBundleAsync",
                [](AssetBundleTools& self, const std::string& abPath, const std::string& abName,
                   const std::string& resName, LuaRef callback) {
                    // Checked before the load starts, so that a bad callback does not surface when
                    // the load has finished.
                    RequireFunction(callback, "AssetBundleTools.LoadAssetBundleAsync");
                    self.LoadAssetBundleAsync(abPath, abName, resName, [callback](std::any result) {
                        // The environment may close while the bundle is loading; the result is
                        // then dropped. Otherwise it is moved into a LoadedAsset and reaches the
                        // script in the same form as from the direct load.
                        if (callback.MainThread()) callback.Call<void>(LoadedAsset{std::move(result)});
                    });
                })
        .Method("UnloadAssetBundle", &AssetBundleTools::UnloadAssetBundle)
        .Method("Clear", &AssetBundleTools::Clear);
}

void ExportHost(engine::LuaState& lua) {
    LuaClass<TimeTools>(lua, "TimeTools")
        .StaticProperty("Instance", [] { return &TimeTools::Instance(); })
        .Method("GetCurrentTime", &TimeTools::GetCurrentTime)
        .Method("GetInterval", [](const TimeTools& t, const std::string& old) { return t.GetInterval(old); })
        .Method("GetIntervalMinutes",
                [](const TimeTools& t, const std::string& old) { return t.GetIntervalMinutes(old); })
        .Method("GetIntervalDays",
                [](const TimeTools& t, const std::string& old) { return t.GetIntervalDays(old); })
        .Method("IsShowDailyReport",
                [](const TimeTools& t, const std::string& old) { return t.IsShowDailyReport(old); })
        .Method("AddTimeBySeconds", [](const TimeTools& t, const std::string& old,
                                       double seconds) { return t.AddTimeBySeconds(old, seconds); })
        .Method("FormateTime",
                [](const TimeTools& t, const std::string& times) { return t.FormateTime(times); });

    LuaClass<ComponentController>(lua, "ComponentController")
        .Base<engine::Behaviour>()
        .Method("AddUpdateEventListener",
                [](ComponentController& c, LuaRef action) {
                    RequireFunction(action, "ComponentController.AddUpdateEventListener");
                    // Stored under the function's key, because std::function has no equality; the
                    // script must keep the same function value to remove it later. A fresh
                    // function with the same body has another identity and would not match.
                    c.AddUpdateEventListener(action.Key(), ScriptAction(action));
                })
        .Method("RemoveUpdateEventListener",
                [](ComponentController& c, LuaRef action) { c.RemoveUpdateEventListener(action.Key()); })
        .Method("AddDestoryEventListener",
                [](ComponentController& c, LuaRef action) {
                    RequireFunction(action, "ComponentController.AddDestoryEventListener");
                    c.AddDestoryEventListener(action.Key(), ScriptAction(action));
                })
        .Method("RemoveDestoryEventListener",
                [](ComponentController& c, LuaRef action) { c.RemoveDestoryEventListener(action.Key()); });

    LuaClass<ComponentTools>(lua, "ComponentTools")
        .StaticProperty("Instance", [] { return &ComponentTools::Instance(); })
        .Property("controller", [](ComponentTools& t) { return t.controller(); })
        .Method("AddUpdateEventListener",
                [](ComponentTools& t, LuaRef action) {
                    RequireFunction(action, "ComponentTools.AddUpdateEventListener");
                    t.AddUpdateEventListener(action.Key(), ScriptAction(action));
                })
        .Method("RemoveUpdateEventListener",
                [](ComponentTools& t, LuaRef action) { t.RemoveUpdateEventListener(action.Key()); })
        // StartRoutine(f): a Lua function or coroutine run as a routine on the host;
        // StartRoutine("name", value): the host's routine of that name, given value.
        .Method("StartRoutine",
                [](ComponentTools& t, LuaRef routineOrName, std::optional<LuaRef> value) {
                    // The raw Lua type decides between the two forms, so a number is not taken for
                    // a routine name. Without a value the named routine receives an empty
                    // std::any.
                    if (routineOrName.Type() == LUA_TSTRING)
                        return t.StartRoutine(routineOrName.As<std::string>(),
                                              value ? value->As<std::any>() : std::any{});
                    // This form ignores the second argument; a function has to carry its data in
                    // its own closure.
                    return t.StartRoutine(routineOrName.As<engine::Routine>());
                })
        .Method("StopRoutine",
                [](ComponentTools& t, const engine::Coroutine& handle) { t.StopRoutine(handle); });

    LuaClass<TransFormExtension>(lua, "TransFormExtension")
        .Static("FindDescendent", [](engine::Transform* transform, const std::string& name) {
            return TransFormExtension::FindDescendent(transform, name);
        });
}

// The events whose compiled handlers take 64-bit amounts.
bool CarriesInt64(GameEvent type) {
    // std::any_cast needs the exact type, so a handler reading int64_t would fail on an int of the
    // same value. An event whose compiled handler takes int64_t has to be listed here if scripts
    // are to raise it with a whole number.
    switch (type) {
        case GameEvent::PO_AddDiamonds:
        case GameEvent::PO_AddGold:
        case GameEvent::PO_AddBossTicket:
        case GameEvent::PO_AdsAddTime:
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace LuaExports {

// The owner is passed on to ExportScript alone; the other groups need just the Lua state.
void ExportAll(engine::LuaState& lua, LuaTools& owner) {
    ExportEngine(lua);
    ExportCore(lua);
    ExportScript(lua, owner);
    LuaExternalExports::ExportInto(lua);
}

void ExportCore(engine::LuaState& lua) {
    ExportEvents(lua);
    ExportTexts(lua);
    ExportStorage(lua);
    ExportResources(lua);
    ExportHost(lua);
}

// Turns a script's event argument into the type that compiled handlers read, roughly the reverse
// of pushing an EventArgumentView. The result depends on the Lua type first and, for whole
// numbers, on the event.
std::any EventArgumentFromScript(GameEvent type, const LuaRef& value) {
    switch (value.Type()) {
        case LUA_TNIL:
            return {};
        case LUA_TNUMBER: {
            std::any number = value.As<std::any>();
            if (auto* integer = std::any_cast<int64_t>(&number)) {
                // A script's 5 becomes int64_t 5 for PO_AddGold and int 5 for an event not listed
                // in CarriesInt64. On the int path the number must fit in 32 bits.
                if (CarriesInt64(type)) return *integer;
                return static_cast<int>(*integer);
            }
            // A number that is not held as an integer, such as 2.5, becomes a float whatever the
            // event, the 64-bit ones included.
            return static_cast<float>(std::any_cast<double>(number));
        }
        case LUA_TUSERDATA:
            try {
                // KeyValue is the one object unpacked into its compiled form. For other objects As
                // throws, and the reference itself is passed on, so script handlers still get the
                // object while a compiled handler sees a LuaRef.
                return value.As<WholeDefine::KeyValue>();
            } catch (const engine::LuaError&) {
                return value;
            }
        default:
            // The remaining Lua types, such as booleans, strings and tables, take the general
            // conversion, whatever the event.
            return value.As<std::any>();
    }
}

}  // namespace LuaExports
