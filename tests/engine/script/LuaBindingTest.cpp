// Exported classes, enums, callables both ways and engine objects in Lua.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaEngineTypes.h"
#include "engine/script/LuaEnum.h"
#include "engine/script/LuaState.h"
#include "support/EngineFixture.h"

namespace {

using engine::LuaAccess;
using engine::LuaClass;
using engine::LuaEnum;
using engine::LuaError;
using engine::LuaRef;
using engine::LuaState;

struct Counter {
    Counter() = default;
    explicit Counter(int start) : count(start) {}
    int count = 0;
    // Exported read-only, so scripts can see 9 but not change it.
    int id = 9;
    std::string label;
    // Returns the new total, not the amount added.
    int Add(int n) { return count += n; }
    const std::string& Label() const { return label; }
    void SetLabel(std::string value) { label = std::move(value); }
    static int Twice(int v) { return v * 2; }
};

struct NamedCounter : Counter {
    std::string Describe() const { return label + "=" + std::to_string(count); }
};

// The numbers have a gap, so a value taken for a position in the list would be noticed.
enum class Mode { Easy = 1, Hard = 5 };

class BindingTest : public ::testing::Test {
  protected:
    // Exports the types before any chunk runs, and Counter before NamedCounter, which names it as
    // its base.
    BindingTest() {
        LuaClass<Counter>(lua, "Counter")
            .Constructor<int>()
            .Static("Twice", &Counter::Twice)
            .Field("count", &Counter::count)
            .Field("id", &Counter::id, LuaAccess::ReadOnly)
            .Property("Label", &Counter::Label, &Counter::SetLabel)
            .Method("Add", &Counter::Add);
        LuaClass<NamedCounter>(lua, "NamedCounter")
            .Base<Counter>()
            .Method("Describe", &NamedCounter::Describe);
        LuaEnum<Mode>(lua, "Mode").Value("Easy", Mode::Easy).Value("Hard", Mode::Hard);
    }

    // Looks for a part of the message, so the position Lua puts in front does not matter. A chunk
    // that raises nothing yields "no error", which fails the search and shows up in the output.
    void ExpectError(const std::string& chunk, const std::string& part) {
        std::string message = ErrorOf(chunk);
        EXPECT_NE(message.find(part), std::string::npos) << chunk << " raised: " << message;
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            lua.DoString(chunk);
        } catch (const LuaError& e) {
            return e.message();
        }
        return "no error";
    }

    LuaState lua;
};

TEST_F(BindingTest, ClassesHaveConstructorsMethodsFieldsAndProperties) {
    // 3 + 1 + 2 gives the count of 6. Calling the class and calling its new() both construct an
    // object.
    auto result = lua.DoString(R"(
        local c = Counter(3)
        c.count = c.count + 1
        c:Add(2)
        c.Label = "gold"
        return c.count, c.Label, c.id, Counter.Twice(21), Counter.new(1).count
    )");
    ASSERT_EQ(result.size(), 5u);
    EXPECT_EQ(result[0].As<int>(), 6);
    EXPECT_EQ(result[1].As<std::string>(), "gold");
    EXPECT_EQ(result[2].As<int>(), 9);
    EXPECT_EQ(result[3].As<int>(), 42);
    EXPECT_EQ(result[4].As<int>(), 1);
}

// Writing an unknown member raises an error, while reading one gives nil.
TEST_F(BindingTest, MisuseRaisesLuaErrors) {
    ExpectError("Counter(1).id = 2", "Counter.id is read-only");
    ExpectError("Counter(1).nothing = 2", "Counter has no member 'nothing'");
    // The colon call passes the object as argument 1, so the text is argument 2.
    ExpectError("Counter(1):Add('x')", "bad argument #2 to 'Counter.Add' (number expected, got string)");
    // With a dot instead of a colon, 5 takes the place of the object and is refused.
    ExpectError("Counter.Add(5, 1)", "Counter expected, got number");
    ExpectError("Counter(1).count = 'x'", "to 'Counter.count' (number expected, got string)");
    EXPECT_TRUE(lua.DoString("return Counter(1).nothing")[0].IsNil());
}

TEST_F(BindingTest, PointersShareTheObjectAndValuesAreCopied) {
    Counter shared(1);
    // Lua keeps only the address here, so the local has to outlive every chunk that uses it. The
    // next line copies the object while its count is still 1, which is why the two end at 1 + 10 =
    // 11 and 1 + 100 = 101.
    lua.SetGlobal("shared", &shared);
    lua.SetGlobal("copy", shared);
    lua.DoString("shared:Add(10) copy:Add(100)");
    EXPECT_EQ(shared.count, 11);
    EXPECT_EQ(lua.DoString("return copy.count")[0].As<int>(), 101);
    EXPECT_EQ(lua.GetGlobal<Counter*>("shared"), &shared);
    EXPECT_TRUE(lua.DoString("return shared == shared, copy ~= shared")[1].As<bool>());
}

TEST_F(BindingTest, DerivedClassesHaveTheirBasesMembers) {
    NamedCounter named;
    named.label = "hits";
    lua.SetGlobal("named", &named);
    EXPECT_EQ(lua.DoString("named:Add(3) return named:Describe()")[0].As<std::string>(), "hits=3");
    // A derived object passes where its base is expected.
    lua.SetFunction("CountOf", [](const Counter& c) { return c.count; });
    EXPECT_EQ(lua.DoString("return CountOf(named)")[0].As<int>(), 3);
    // The other way round is refused: a plain Counter does not pass for a NamedCounter.
    ExpectError("NamedCounter.Describe(Counter(1))", "NamedCounter expected, got Counter");
}

// A parameter of the enum type takes the exported value, its name or its number. The table works
// both ways: Mode.Easy is the number 1, and indexing it with 5 gives "Hard".
TEST_F(BindingTest, EnumsByNameAndByNumber) {
    Mode seen = Mode::Easy;
    lua.SetFunction("SetMode", [&](Mode mode) { seen = mode; });
    lua.SetFunction("GetMode", [&] { return seen; });
    lua.DoString("SetMode(Mode.Hard)");
    EXPECT_EQ(seen, Mode::Hard);
    lua.DoString("SetMode('Easy')");
    EXPECT_EQ(seen, Mode::Easy);
    lua.DoString("SetMode(5)");
    EXPECT_EQ(seen, Mode::Hard);
    auto names = lua.DoString("return Mode[GetMode()], Mode.Easy");
    EXPECT_EQ(names[0].As<std::string>(), "Hard");
    EXPECT_EQ(names[1].As<int>(), 1);
    // An unknown name raises an error instead of leaving a default value behind.
    ExpectError("SetMode('Nope')", "'Nope' is not a value of Mode");
    ExpectError("Mode.Extra = 3", "enum Mode is read-only");
}

// C++ -> Lua -> C++ and Lua -> C++ -> Lua for each callback kind.
template <typename T>
struct CallableKind {
    // Has no general definition, so a type added to the list below needs its own specialization or
    // the program will not link.
    static T Value();
};
template <>
std::string CallableKind<std::string>::Value() {
    // Characters of several bytes each, to show that text crosses over byte for byte.
    return "体力";
}
template <>
float CallableKind<float>::Value() {
    // Exact in binary, as is the double below, so the round trip can be compared with plain
    // equality.
    return 1.5f;
}
template <>
double CallableKind<double>::Value() {
    return 2.25;
}
template <>
bool CallableKind<bool>::Value() {
    return true;
}
template <>
int CallableKind<int>::Value() {
    return -42;
}

template <typename T>
class CallableRoundTrip : public ::testing::Test {};
using CallableTypes = ::testing::Types<std::string, float, double, bool, int>;
TYPED_TEST_SUITE(CallableRoundTrip, CallableTypes);

// First a C++ lambda is handed to Lua and called from there, then a Lua function is handed to C++
// and called from there. In both cases the value crosses the border twice.
TYPED_TEST(CallableRoundTrip, BothWays) {
    using T = TypeParam;
    const T value = CallableKind<T>::Value();
    LuaState lua;
    lua.DoString("function Relay(callback, value) callback(value) end");

    std::optional<T> received;
    lua.GetFunction<void(std::function<void(T)>, T)>("Relay")([&](T v) { received = v; }, value);
    // An empty optional is not equal to any value, so this also shows that the callback ran.
    EXPECT_EQ(received, value);

    received.reset();
    lua.SetGlobal("value", value);
    lua.SetFunction("CallBack", [](std::function<void(T)> callback, T v) { callback(v); });
    lua.DoString("CallBack(function(v) got = v end, value)");
    EXPECT_EQ(lua.GetGlobal<T>("got"), value);
}

TEST(CallableRoundTrip, ParameterlessCallbacksAndIdentity) {
    LuaState lua;
    int calls = 0;
    lua.DoString("function Relay(callback) callback() return callback end");
    std::function<void()> mine = [&] { ++calls; };
    // Relay calls the callback once before returning it, so the count is 1 here and 2 after the
    // returned one is called.
    auto back = lua.GetFunction<std::function<void()>(std::function<void()>)>("Relay")(mine);
    EXPECT_EQ(calls, 1);
    back();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(engine::LuaHandlerKey(back)) << "a C++ callable comes back as itself, not as a Lua function";

    // Declared after the state and so destroyed before it, letting go of the Lua function while
    // the state still exists.
    std::function<void()> kept;
    lua.SetFunction("Keep", [&](std::function<void()> f) { kept = f; });
    lua.SetFunction("Give", [&] { return kept; });
    // Comparing with == in Lua shows that the same function comes back, not a new wrapper around
    // it.
    EXPECT_TRUE(lua.DoString("local f = function() end Keep(f) return Give() == f")[0].As<bool>());
}

// std::function objects cannot be compared with each other, so the event stores each handler under
// a key taken from the Lua function behind it.
TEST(CallableRoundTrip, LuaHandlersAreRemovedByIdentity) {
    LuaState lua;
    engine::Event<> event;
    // The key is there only for Lua functions; value() would throw for a C++ callable.
    auto keyOf = [](const std::function<void()>& f) { return engine::LuaHandlerKey(f).value(); };
    lua.SetFunction("Add", [&](std::function<void()> f) { event.Add(keyOf(f), f); });
    lua.SetFunction("Remove", [&](std::function<void()> f) { event.Remove(keyOf(f)); });
    lua.DoString(R"(
        hits, others = 0, 0
        local function onHit() hits = hits + 1 end
        Add(onHit) Add(function() others = others + 1 end) Add(onHit)
        Remove(onHit)
    )");
    event.Invoke();
    // onHit was added twice and removed once, so one of its entries remains and is called.
    EXPECT_EQ(lua.GetGlobal<int>("hits"), 1);
    EXPECT_EQ(lua.GetGlobal<int>("others"), 1);
}

TEST(CallableRoundTrip, BoxedValues) {
    LuaState lua;
    std::vector<std::any> seen;
    // The boxed type follows the Lua value: nil gives an empty any, whole numbers int64_t, other
    // numbers double, and a table a LuaRef. any_cast wants the exact type, so asking for int
    // instead of int64_t would throw.
    lua.SetFunction("Trigger", [&](std::any value) { seen.push_back(value); });
    lua.DoString("Trigger(nil) Trigger(true) Trigger(3) Trigger(2.5) Trigger('gold') Trigger({})");
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_TRUE(std::any_cast<bool>(seen[1]));
    EXPECT_EQ(std::any_cast<int64_t>(seen[2]), 3);
    EXPECT_DOUBLE_EQ(std::any_cast<double>(seen[3]), 2.5);
    EXPECT_EQ(std::any_cast<std::string>(seen[4]), "gold");
    EXPECT_TRUE(std::any_cast<LuaRef>(seen[5]).IsTable());

    // On the way back a boxed int and a string are converted, but a vector<int> has no Lua form
    // and raises an error. pcall catches it, and its status is the third result.
    lua.SetFunction("Boxed", [](int which) -> std::any {
        if (which == 0) return 7;
        if (which == 1) return std::string("cue");
        return std::vector<int>{};
    });
    auto results = lua.DoString("return Boxed(0), Boxed(1), pcall(Boxed, 2)");
    EXPECT_EQ(results[0].As<int>(), 7);
    EXPECT_EQ(results[1].As<std::string>(), "cue");
    EXPECT_FALSE(results[2].As<bool>());
}

// An exception thrown inside a bound function does not pass through Lua as it is; pcall sees a
// failure whose message contains the exception's text.
TEST(CallableRoundTrip, CppExceptionsBecomeLuaErrors) {
    LuaState lua;
    lua.SetFunction("Fail", [] { throw std::runtime_error("no gold"); });
    auto result = lua.DoString("local ok, err = pcall(Fail) return ok, err");
    EXPECT_FALSE(result[0].As<bool>());
    EXPECT_NE(result[1].As<std::string>().find("no gold"), std::string::npos);
}

class Chest : public engine::Behaviour {
  public:
    int gold = 7;
    int Open() { return gold; }
};

class EngineObjectsTest : public test::EngineTest {
  protected:
    // The engine's types come first because Chest builds on the exported Behaviour.
    EngineObjectsTest() {
        engine::ExportEngineTypes(lua);
        LuaClass<Chest>(lua, "Chest")
            .Base<engine::Behaviour>()
            .Field("gold", &Chest::gold)
            .Method("Open", &Chest::Open);
    }
    // Destroyed before the base fixture, so the state closes while the engine the objects belong
    // to is still up.
    LuaState lua;
};

TEST_F(EngineObjectsTest, ObjectsAreSeenWithTheirMostDerivedExportedClass) {
    auto* go = engine::GameObject::Create("Box");
    Chest* chest = go->AddComponent<Chest>();
    // The cast hides the real type from the compiler, so finding Open() below depends on looking
    // up the class of the object at run time.
    lua.SetGlobal("component", static_cast<engine::Component*>(chest));
    auto result = lua.DoString("return component:Open(), component.gameObject.name, tostring(component)");
    EXPECT_EQ(result[0].As<int>(), 7);
    EXPECT_EQ(result[1].As<std::string>(), "Box");
    EXPECT_EQ(result[2].As<std::string>(), "Chest: Box");
    // The same object comes back, now as its derived type.
    EXPECT_EQ(lua.GetGlobal<engine::Ref<Chest>>("component").Get(), chest);
}

TEST_F(EngineObjectsTest, AnObjectDestroyedInCppRaisesALuaErrorWhenUsed) {
    auto* go = engine::GameObject::Create("Box");
    lua.SetGlobal("chest", engine::Ref<Chest>(go->AddComponent<Chest>()));
    lua.SetGlobal("box", go);
    // Gone at once, not at the end of a frame, so the script's variables already refer to dead
    // objects in the loop below.
    engine::DestroyImmediate(go);
    for (const char* use : {"return chest.gold", "chest.gold = 1", "return chest:Open()", "return box.name",
                            "box:SetActive(false)"}) {
        try {
            lua.DoString(use);
            // Reached only if the chunk did not raise. Reading, writing and calling are each
            // tried, on the component or on its game object.
            ADD_FAILURE() << use << " did not raise";
        } catch (const LuaError& e) {
            EXPECT_NE(e.message().find("attempt to use a destroyed"), std::string::npos) << e.message();
        }
    }
    // Asking about a destroyed object is allowed: IsNull and tostring answer instead of raising,
    // and IsNull treats nil the same way.
    auto checks = lua.DoString("return IsNull(chest), IsNull(nil), tostring(box)");
    EXPECT_TRUE(checks[0].As<bool>());
    EXPECT_TRUE(checks[1].As<bool>());
    EXPECT_EQ(checks[2].As<std::string>(), "GameObject (destroyed)");
    EXPECT_FALSE(lua.GetGlobal<engine::Ref<Chest>>("chest"));
    // Destroying an object that is already gone does nothing.
    lua.DoString("Destroy(box)");
}

// Destroy from a script is put off. The object can still be found with its layer right after the
// chunk, and is gone once a frame has run.
TEST_F(EngineObjectsTest, ScriptsCreateAndDestroyEngineObjects) {
    lua.DoString("made = GameObject('FromLua') made.layer = 5 Destroy(made)");
    auto* made = engine::GameObject::Find("FromLua");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->layer(), 5);
    Frame();
    EXPECT_TRUE(lua.DoString("return IsNull(made)")[0].As<bool>());
}

}  // namespace
