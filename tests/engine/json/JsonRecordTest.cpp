/*
 * Checks how records, enumerations, maps, dates and class hierarchies become JSON text and are
 * read back. A type lists its members through a macro or a hand-written JsonMembers; ToJson writes
 * them in that order, and FromJson fills a default-built object, so members absent from the text
 * keep their initial values. FromJson answers a failed read with an empty result and a log line,
 * while TryFromJson hands the error text to the caller. Two pieces of global state are shared: the
 * clock offset, fixed for the whole run, and the registry of type names that the TypeNames fixture
 * fills.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonSerialize.h"

namespace {

enum class Color { Red = 0, Green = 1, Blue = 2 };
// As a member value the enumeration is written as its number, as in "Tint":2, but as a map key by
// its name, as in "Green":2. The reader accepts names and numbers in both places.
ENGINE_JSON_ENUM(Color, Red, Green, Blue)

struct Inner {
    int A = 1;
    std::string B = "b";
    ENGINE_JSON_RECORD(Inner, A, B)
};

// The initial values here and EverythingText describe the same object, so a change to one needs
// the matching change in the other.
struct Everything {
    bool Flag = true;
    int Count = 3;
    std::int64_t Big = 9007199254740993;  // not representable as a double
    float Ratio = 0.3f;
    float Whole = 1.0f;
    double Precise = 0.1;
    std::string Name = "n\u00e4me \"q\"\n";
    Color Tint = Color::Blue;
    // Green comes before Red although its value is larger: the map keeps insertion order, and the
    // expected text depends on that.
    engine::OrderedMap<Color, int> ByColor{{Color::Green, 2}, {Color::Red, 1}};
    engine::OrderedMap<int, std::string> ById{{10, "ten"}, {-2, "minus two"}};
    std::vector<int> Numbers{3, 1, 2};
    Inner Nested;
    std::shared_ptr<Inner> Missing;
    std::optional<int> Maybe;
    std::vector<Inner> Rows{Inner{}, Inner{7, "x"}};
    // A tick is 100 nanoseconds, so 1234567 ticks give the fraction .1234567; the offset of 480
    // minutes is written as +08:00.
    engine::DateTime When = engine::DateTime::FromTicksWithOffset(
        engine::DateTime(2024, 5, 1, 10, 20, 30).Ticks() + 1234567, 480);
    engine::DateTime Never;
    // 7384 seconds are 2 h 3 min 4 s and 5000000 ticks are half a second, so with the day the text
    // is 1.02:03:04.5000000.
    engine::TimeSpan Span = engine::TimeSpan::FromTicks(engine::TimeSpan::TicksPerDay +
                                                        7384 * engine::TimeSpan::TicksPerSecond + 5000000);
    ENGINE_JSON_RECORD(Everything, Flag, Count, Big, Ratio, Whole, Precise, Name, Tint, ByColor, ById,
                       Numbers, Nested, Missing, Maybe, Rows, When, Never, Span)
};

// The two bytes of the accented letter sit in an ordinary literal between the raw ones, because
// raw strings do not process \x escapes.
constexpr const char* EverythingText =
    R"({"Flag":true,"Count":3,"Big":9007199254740993,"Ratio":0.3,"Whole":1.0,"Precise":0.1,)"
    R"("Name":"n)"
    "\xC3\xA4"
    R"(me \"q\"\n","Tint":2,"ByColor":{"Green":2,"Red":1},"ById":{"10":"ten","-2":"minus two"},)"
    R"("Numbers":[3,1,2],"Nested":{"A":1,"B":"b"},"Missing":null,"Maybe":null,)"
    R"("Rows":[{"A":1,"B":"b"},{"A":7,"B":"x"}],"When":"2024-05-01T10:20:30.1234567+08:00",)"
    R"("Never":"0001-01-01T00:00:00","Span":"1.02:03:04.5000000"})";

// A record with a property pair and a written-only property.
class Account {
  public:
    std::string Id = "1";
    int Coins() const { return coins; }
    void SetCoins(int value) { coins = value; }
    int Doubled() const { return coins * 2; }

    // The tuple's order is the order in the text. The private coins field is reached through its
    // accessors, so reading goes through SetCoins.
    static auto JsonMembers() {
        return std::make_tuple(engine::JsonField("Id", &Account::Id),
                               engine::JsonProperty("Coins", &Account::Coins, &Account::SetCoins),
                               engine::JsonProperty("Doubled", &Account::Doubled));
    }
    using EngineJsonSelf = Account;

  private:
    int coins = 5;
};

// Collects the log lines written while it lives.
struct LogCapture {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    int id;
    LogCapture() {
        // The callback holds this pointer, so the object must stay where it was built until its
        // destructor removes the listener.
        id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view m) {
            lines.emplace_back(level, std::string(m));
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id); }
};

// Local times read back in the clock's offset; fix it so that texts compare.
class FixedOffset : public testing::Environment {
  public:
    void SetUp() override { engine::Clock::SetOffsetMinutes(480); }
    void TearDown() override { engine::Clock::Reset(); }
};
// Initialising this variable registers the environment before the tests run. GoogleTest takes
// ownership of the object, and its SetUp and TearDown surround all tests of the program, not just
// those here.
const auto* const fixedOffset = testing::AddGlobalTestEnvironment(new FixedOffset);

}  // namespace

TEST(JsonWriter, RecordWithEveryMemberKind) {
    EXPECT_EQ(engine::ToJson(Everything{}), EverythingText);
}

TEST(JsonWriter, PropertiesAreWrittenAfterFieldsAsDeclared) {
    Account account;
    account.SetCoins(4);
    EXPECT_EQ(engine::ToJson(account), R"({"Id":"1","Coins":4,"Doubled":8})");
    // Doubled has no setter, so the 100 in the text is passed over: Coins becomes 9 and Doubled()
    // computes 18.
    auto back = engine::FromJson<Account>(R"({"Id":"2","Coins":9,"Doubled":100})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, "2");
    EXPECT_EQ(back->Coins(), 9);
    EXPECT_EQ(back->Doubled(), 18);
}

TEST(JsonWriter, InvalidUtf8IsReplacedAndControlCharactersEscaped) {
    // The literals are split before b because b is a hex digit and would be taken into the \x
    // escape. The invalid byte FF comes out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(engine::ToJson(std::string("a\xff"
                                         "b\x01\t")),
              "\"a\xEF\xBF\xBD"
              "b\\u0001\\t\"");
    // Plain runs next to every kind of character that is escaped or checked.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "\"plain text\""},  {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"x\x7fy", "\"x\x7fy\""},          {"n\xC2\x85", "\"n\\u0085\""},
        {"\xE2\x80\xA8z", "\"\\u2028z\""}, {"值ab值", "\"值ab值\""},
        {"ab\n\r", "\"ab\\n\\r\""},        {"", "\"\""},
    };
    for (const auto& [text, json] : cases)
        EXPECT_EQ(engine::ToJson(text), json) << text;
}

TEST(JsonReader, RecordWithEveryMemberKindRoundTrips) {
    Everything changed;
    // The values set here differ from the initial ones, so a member the reader skipped would fall
    // back to its default and change the text compared below.
    changed.Flag = false;
    changed.Big = -9007199254740993;
    changed.Ratio = 2.75f;
    changed.Tint = Color::Green;
    changed.ByColor = {{Color::Blue, 9}};
    changed.ById = {{5, "five"}};
    // An empty list has to replace the default {3,1,2}; a reader that appended to the existing
    // list would leave three numbers.
    changed.Numbers = {};
    changed.Nested.A = 42;
    changed.Missing = std::make_shared<Inner>(Inner{8, "m"});
    // A present zero must stay distinct from an absent value, which is written as null.
    changed.Maybe = 0;
    changed.Rows = {Inner{3, "r"}};
    std::string text = engine::ToJson(changed);
    auto back = engine::FromJson<Everything>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::ToJson(*back), text);
    EXPECT_EQ(back->Big, -9007199254740993);
    ASSERT_TRUE(back->Missing);
    EXPECT_EQ(back->Missing->B, "m");
}

TEST(JsonReader, DateTimesAndSpans) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {R"("2024-05-01T10:20:30+02:00")", R"("2024-05-01T16:20:30+08:00")"},  // same moment, clock offset
        {R"("2024-05-01T10:20:30.5Z")", R"("2024-05-01T10:20:30.5Z")"},
        {R"("2024-05-01 10:20")", R"("2024-05-01T10:20:00")"},
        {R"("0001-01-01T00:00:00")", R"("0001-01-01T00:00:00")"},
    };
    // A foreign offset is converted: 10:20:30+02:00 is 08:20:30 in UTC and so 16:20:30 at the
    // fixed +08:00. Text ending in Z stays in UTC, and text without an offset is written back
    // without one.
    for (const auto& c : cases) {
        auto value = engine::FromJson<engine::DateTime>(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(engine::ToJson(*value), c.written);
    }
    // Each bad text is wrapped in a list because a bare null means "nothing there" at the top
    // level; as a list element it has to be converted to a date and fails.
    for (const char* bad : {R"("yesterday")", "12", "null", R"("")"}) {
        EXPECT_FALSE((engine::TryFromJson<std::vector<engine::DateTime>>(std::string("[") + bad + "]").value))
            << bad;
    }
    auto optional = engine::FromJson<std::optional<engine::DateTime>>("null");
    EXPECT_FALSE(optional);

    for (const char* span : {R"("-00:00:01.5")", R"("3")", R"("10.23:59:59.9999999")"}) {
        auto value = engine::FromJson<engine::TimeSpan>(span);
        ASSERT_TRUE(value) << span;
    }
    // A number alone in the text counts days, not seconds or hours.
    EXPECT_EQ(engine::ToJson(*engine::FromJson<engine::TimeSpan>(R"("3")")), R"("3.00:00:00")");
    EXPECT_EQ(engine::ToJson(*engine::FromJson<engine::TimeSpan>(R"("-00:00:01.5")")),
              R"("-00:00:01.5000000")");
    // These fail for different reasons: minutes stop at 59, "1.2.3" has no time part, a fraction
    // has at most seven digits since a tick is the smallest unit, and a bare number is not text.
    for (const char* bad : {R"("1:60")", R"("1.2.3")", R"("00:00:00.12345678")", "5"}) {
        EXPECT_FALSE((engine::TryFromJson<std::vector<engine::TimeSpan>>(std::string("[") + bad + "]").value))
            << bad;
    }
}

TEST(JsonReader, ParsesTheGoldenText) {
    auto back = engine::FromJson<Everything>(EverythingText);
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::ToJson(*back), EverythingText);
}

namespace {

// The initial values are unlike the zeros a plain default would give, so the table below can tell
// a member that was left alone (7, {1}, 0.5) from one that was reset.
struct Row {
    int QuestID = 7;
    int Process = 5;
    std::vector<int> List{1};
    engine::OrderedMap<std::string, int> Map{{"a", 1}};
    float F = 0.5f;
    bool On = false;
    Color Tint = Color::Red;
    ENGINE_JSON_RECORD(Row, QuestID, Process, List, Map, F, On, Tint)
};

}  // namespace

TEST(JsonReader, ToleranceTable) {
    // For rows with readable false the last three columns are just filler and are not compared.
    // Note the different treatment of null: it empties a list but makes the read of an integer
    // fail.
    struct Case {
        const char* name;
        std::string text;
        bool readable;
        int questId;
        std::vector<int> list;
        float f;
    } cases[] = {
        {"unknown member", R"({"QuestID":1,"Extra":{"x":[1,{"y":2}]}})", true, 1, {1}, 0.5f},
        {"missing members", R"({})", true, 7, {1}, 0.5f},
        {"name in other case", R"({"questid":2})", true, 2, {1}, 0.5f},
        {"list replaced", R"({"List":[4,5]})", true, 7, {4, 5}, 0.5f},
        {"list null", R"({"List":null})", true, 7, {}, 0.5f},
        {"integer for float", R"({"F":2})", true, 7, {1}, 2.0f},
        {"integer text", R"({"QuestID":" 12"})", true, 12, {1}, 0.5f},
        {"fraction rounds half to even", R"({"QuestID":2.5})", true, 2, {1}, 0.5f},
        {"comments", "{/* c */\"QuestID\":3 // d\n}", true, 3, {1}, 0.5f},
        {"byte-order mark", "\xEF\xBB\xBF{\"QuestID\":4}", true, 4, {1}, 0.5f},
        {"wrong type", R"({"QuestID":"abc"})", false, 0, {}, 0},
        {"object for integer", R"({"QuestID":{}})", false, 0, {}, 0},
        {"null for integer", R"({"QuestID":null})", false, 0, {}, 0},
        {"out of range", R"({"QuestID":3000000000})", false, 0, {}, 0},
        {"list for object", R"([1,2])", false, 0, {}, 0},
        {"number for list", R"({"List":5})", false, 0, {}, 0},
        {"truncated", R"({"QuestID":1,)", false, 0, {}, 0},
        {"trailing text", R"({"QuestID":1} x)", false, 0, {}, 0},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), false, 0, {}, 0},
        {"invalid UTF-8", "{\"Extra\":\"\xff\"}", false, 0, {}, 0},
    };
    for (const auto& c : cases) {
        // A new capture for each row starts with no lines, so the counts below belong to that row
        // alone.
        LogCapture log;
        auto row = engine::FromJson<Row>(c.text);
        ASSERT_EQ(row.has_value(), c.readable) << c.name;
        if (c.readable) {
            EXPECT_EQ(row->QuestID, c.questId) << c.name;
            EXPECT_EQ(row->List, c.list) << c.name;
            EXPECT_EQ(row->F, c.f) << c.name;
            EXPECT_TRUE(log.lines.empty()) << c.name;
        } else {
            ASSERT_EQ(log.lines.size(), 1u) << c.name;
            EXPECT_EQ(log.lines[0].first, engine::LogLevel::Info);
            // rfind with position 0 can match just at the start, which makes this a test for the
            // prefix.
            EXPECT_EQ(log.lines[0].second.rfind("JSON read failed: ", 0), 0u) << log.lines[0].second;
        }
    }
}

TEST(JsonReader, EmptyTextAndNullGiveNothingWithoutALogLine) {
    // Empty text, blanks, null and a lone byte-order mark mean that there is no value. The caller
    // gets the same empty result as after a failure, but nothing is logged.
    for (const char* text : {"", "  \r\n", "null", "\xEF\xBB\xBF"}) {
        LogCapture log;
        EXPECT_FALSE(engine::FromJson<Row>(text)) << text;
        EXPECT_TRUE(log.lines.empty()) << text;
    }
}

TEST(JsonReader, ConversionMessageNamesThePath) {
    // Path indexes count from zero: the second row is [1], and "x" is the second element of its
    // List.
    auto result = engine::TryFromJson<std::vector<Row>>(R"([{},{"List":[1,"x"]}])");
    EXPECT_FALSE(result.value);
    EXPECT_NE(result.error.find("Path '[1].List[1]'"), std::string::npos) << result.error;
}

TEST(JsonReader, EnumsFromNumbersAndNamesMapsByKeyText) {
    // Enumeration names match without regard to case, and the number 1 is read as true. The
    // default entry "a" of Map is dropped, so two entries remain and not three.
    auto row = engine::FromJson<Row>(R"({"Tint":"blue","On":1,"Map":{"z":3,"y":4}})");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Tint, Color::Blue);
    EXPECT_TRUE(row->On);
    ASSERT_EQ(row->Map.size(), 2u);
    EXPECT_EQ(row->Map.begin()->first, "z");  // replaced, in text order

    // A key may be a name or a number as text, so "0" gives Red.
    auto byColor = engine::FromJson<engine::OrderedMap<Color, int>>(R"({"Blue":1,"0":2})");
    ASSERT_TRUE(byColor);
    EXPECT_EQ(byColor->at(Color::Blue), 1);
    EXPECT_EQ(byColor->at(Color::Red), 2);
    EXPECT_FALSE((engine::TryFromJson<engine::OrderedMap<int, int>>(R"({"x":1})").value));
    // The value 9 has no name in Color, so the key falls back to its number.
    EXPECT_EQ(engine::ToJson(engine::OrderedMap<Color, int>{{static_cast<Color>(9), 1}}), R"({"9":1})");
}

namespace {

// Declared outside the type, and an enumeration nested in a class.
struct Plain {
    int X = 0;
    std::string Y;
};
ENGINE_JSON_RECORD_EXTERNAL(Plain, X, Y)

struct Holder {
    enum Slot { Left = 1, Right = 2 };
    ENGINE_JSON_ENUM_IN_CLASS(Slot, Left, Right)
    engine::OrderedMap<Slot, Plain> Slots;
    ENGINE_JSON_RECORD(Holder, Slots)
};

}  // namespace

TEST(JsonRecord, ExternalDeclarationsAndNestedEnumerations) {
    Holder holder;
    // Right is inserted before Left although its value is larger, so the text shows insertion
    // order and not the order of the values.
    holder.Slots[Holder::Right] = Plain{4, "r"};
    holder.Slots[Holder::Left] = Plain{};
    std::string text = engine::ToJson(holder);
    EXPECT_EQ(text, R"({"Slots":{"Right":{"X":4,"Y":"r"},"Left":{"X":0,"Y":""}}})");
    auto back = engine::FromJson<Holder>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Slots.at(Holder::Right).X, 4);
}

namespace {

// The virtual destructor makes the type polymorphic, which the dynamic_cast and typeid checks
// below need in order to see an object's real type.
struct Shape {
    virtual ~Shape() = default;
    std::string Name = "shape";
    ENGINE_JSON_RECORD(Shape, Name)
};

// A derived record writes its own members first and the base's after them:
// {"Radius":2.5,"Name":"c"}.
struct Circle : Shape {
    float Radius = 1.0f;
    ENGINE_JSON_RECORD_DERIVED(Circle, Shape, Radius)
};

struct Square : Shape {
    int Side = 2;
    ENGINE_JSON_RECORD_DERIVED(Square, Shape, Side)
};

struct Drawing {
    std::vector<std::shared_ptr<Shape>> Shapes;
    std::shared_ptr<Shape> Main;
    ENGINE_JSON_RECORD(Drawing, Shapes, Main)
};

class TypeNames : public testing::Test {
  protected:
    // This runs before each test of the fixture, so the same names are registered repeatedly and
    // the registry has to accept that.
    void SetUp() override {
        engine::RegisterJsonType<Circle, Shape>("Circle");
        engine::RegisterJsonType<Square, Shape>("Square");
    }

    static Drawing Sample() {
        Drawing drawing;
        auto circle = std::make_shared<Circle>();
        circle->Name = "c";
        circle->Radius = 2.5f;
        auto square = std::make_shared<Square>();
        square->Name = "s";
        square->Side = 3;
        drawing.Shapes = {circle, square};
        // Main holds exactly the declared type, so its text carries no $type, unlike the two
        // subclasses in the list.
        drawing.Main = std::make_shared<Shape>();
        return drawing;
    }
};

}  // namespace

TEST_F(TypeNames, ListOfTwoSubclassesRoundTrips) {
    std::string text = engine::ToJson(Sample(), engine::JsonMode::TypeNames);
    EXPECT_EQ(
        text,
        R"({"Shapes":[{"$type":"Circle","Radius":2.5,"Name":"c"},{"$type":"Square","Side":3,"Name":"s"}],)"
        R"("Main":{"Name":"shape"}})");
    auto back = engine::FromJson<Drawing>(text, engine::JsonMode::TypeNames);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Shapes.size(), 2u);
    auto* circle = dynamic_cast<Circle*>(back->Shapes[0].get());
    auto* square = dynamic_cast<Square*>(back->Shapes[1].get());
    ASSERT_TRUE(circle && square);
    EXPECT_EQ(circle->Radius, 2.5f);
    EXPECT_EQ(circle->Name, "c");
    EXPECT_EQ(square->Side, 3);
    ASSERT_TRUE(back->Main);
    // typeid compares the exact type; a dynamic_cast to Shape would also succeed for a Circle or a
    // Square.
    EXPECT_EQ(typeid(*back->Main), typeid(Shape));
    EXPECT_EQ(engine::ToJson(*back, engine::JsonMode::TypeNames), text);
}

TEST_F(TypeNames, PlainModeWritesNoTypeNamesAndIgnoresThem) {
    std::string text = engine::ToJson(Sample());
    EXPECT_EQ(text,
              R"({"Shapes":[{"Radius":2.5,"Name":"c"},{"Side":3,"Name":"s"}],"Main":{"Name":"shape"}})");
    // In plain mode $type and Radius are just unknown members of Shape, so they are ignored and
    // the element is built as the declared type.
    auto back = engine::FromJson<Drawing>(R"({"Shapes":[{"$type":"Circle","Radius":2.5,"Name":"c"}]})");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Shapes.size(), 1u);
    EXPECT_EQ(typeid(*back->Shapes[0]), typeid(Shape));
}

TEST_F(TypeNames, OutermostValueCarriesNoTypeName) {
    std::shared_ptr<Shape> shape = Sample().Shapes[0];
    // The members still come from the real type, Circle, although the pointer is declared for
    // Shape; just the type name is left out.
    EXPECT_EQ(engine::ToJson(shape, engine::JsonMode::TypeNames), R"({"Radius":2.5,"Name":"c"})");
}

TEST_F(TypeNames, UnknownNamesAreLoggedAndSkipped) {
    LogCapture log;
    auto back = engine::FromJson<Drawing>(
        R"({"Shapes":[{"$type":"Hexagon","Name":"h"},{"$type":"Circle","Name":"c"}],)"
        R"("Main":{"$type":"System.Diagnostics.Process, System"}})",
        engine::JsonMode::TypeNames);
    ASSERT_TRUE(back);
    // The element with the unknown name is dropped rather than kept as null, so the circle moves
    // up to index 0. Main stays null, the read as a whole succeeds, and each of the two names is
    // logged.
    ASSERT_EQ(back->Shapes.size(), 1u);
    EXPECT_EQ(back->Shapes[0]->Name, "c");
    EXPECT_FALSE(back->Main);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find("Hexagon"), std::string::npos);
}

namespace {

struct Other {
    virtual ~Other() = default;
    int X = 0;
    ENGINE_JSON_RECORD(Other, X)
};

struct OtherChild : Other {
    ENGINE_JSON_RECORD_DERIVED(OtherChild, Other)
};

}  // namespace

TEST_F(TypeNames, ANameRegisteredForAnotherBaseIsUnknown) {
    // The name is known, but for the base Other. Looking it up for a Shape pointer has to fail,
    // since an OtherChild is not a Shape.
    engine::RegisterJsonType<OtherChild, Other>("OtherChild");
    LogCapture log;
    auto back = engine::FromJson<Drawing>(R"({"Main":{"$type":"OtherChild"}})", engine::JsonMode::TypeNames);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Main);
    EXPECT_EQ(log.lines.size(), 1u);
}
