/*
 * Exercises the value, dice, clock, table and scene helpers against fixed inputs and exact
 * results. Table tests point the resource root at fixture files or a temporary folder, read
 * through a reader and compare cells, keys and failures. Root, clock, random seed and singletons
 * are shared by the whole process, so tests that depend on them set them first. Bad input has
 * several outcomes here, and callers rely on which one applies: a default value, an empty
 * optional, a saturated number with a log line, or an exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "core/ConfigHelper.h"
#include "core/LocalizationManager.h"
#include "core/TimeTools.h"
#include "core/Tools.h"
#include "core/TransFormExtension.h"
#include "core/framework/GameModule.h"
#include "core/framework/IOModule.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"
#include "support/TempDataFolder.h"

using WholeDefine::KeyValue;
using WholeDefine::Point2;
using WholeDefine::Point3;

namespace {

// Serves the readers' fixture tables from tests/fixtures/assets.
class FixtureAssets {
  public:
    FixtureAssets() : previous_(engine::Resources::Root()) {
        // The earlier root is saved before this change and put back by the destructor, so the
        // fixture tables are visible only while the object lives.
        engine::Resources::SetRoot(engine::Resources::SourceRoot().parent_path() / "tests/fixtures/assets");
    }
    ~FixtureAssets() { engine::Resources::SetRoot(previous_); }

  private:
    std::filesystem::path previous_;
};

TEST(Tools, JsonTextsOfValueTypes) {
    // Whole floats keep a ".0" in the text, while the integers of KeyValue below are written
    // without one.
    EXPECT_EQ(Tools::ToJson(Point3(1, 2, 3)), R"({"X":1.0,"Y":2.0,"Z":3.0})");
    EXPECT_EQ(Tools::ToJson(0.3f), "0.3");
    EXPECT_EQ(Tools::ToJson(engine::DateTime::MinValue), R"("0001-01-01T00:00:00")");
    EXPECT_EQ(Tools::ToJson(KeyValue(100, 5)), R"({"Key":100,"Value":5})");

    test::LogCapture log;
    // Broken JSON gives an empty optional and one log line, not an exception.
    EXPECT_EQ(Tools::ToObject<Point3>("{\"X\":1,"), std::nullopt);
    EXPECT_EQ(log.lines.size(), 1u);

    std::vector<Point3> points{{1, 2, 3}, {4, 5, 6}};
    auto copy = Tools::Clone(points);
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)[1].ToVector(), engine::Vector3(4, 5, 6));
}

TEST(Tools, GoldTexts) {
    // The unit is chosen before rounding: 999999 is below a million, so it becomes 999.999 K and
    // prints as "1000.0K", not "1.0M". Shortening starts at 100000, and 1250000 shows that a half
    // rounds up, 1.25 to 1.3.
    const std::pair<int64_t, const char*> cases[] = {
        {99999, "99999"},       {100000, "100.0K"},   {999999, "1000.0K"}, {1000000, "1.0M"},
        {999999999, "1000.0M"}, {1000000000, "1.0G"}, {-5, "-5"},          {1250000, "1.3M"},
    };
    for (auto [count, text] : cases)
        EXPECT_EQ(Tools::Convert_Gold(count), text) << count;
}

TEST(Tools, DiceGeometryAndRandomOrder) {
    // A fixed seed makes the random cases below repeatable.
    engine::Random::InitState(42);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Tools::RandomPoint(3), (std::vector<int>{1, 1, 1}));
        EXPECT_EQ(Tools::RandomPoint(18), (std::vector<int>{6, 6, 6}));
        // The total must stay within 3 to 18. Outside that range RandomPoint returns an empty
        // optional, and the dereference on the next line would be invalid.
        int total = 3 + engine::Random::Range(0, 16);
        auto faces = *Tools::RandomPoint(total);
        EXPECT_EQ(faces[0] + faces[1] + faces[2], total);
        for (int f : faces)
            EXPECT_TRUE(f >= 1 && f <= 6);
    }
    EXPECT_EQ(Tools::RandomPoint(2), std::nullopt);
    EXPECT_EQ(Tools::RandomPoint(19), std::nullopt);

    // A fair shuffle: the last element ends up anywhere.
    std::vector<int> input{0, 1, 2};
    // A fair shuffle puts the 2 first in about 100 of 300 runs. The limit of 50 leaves wide room
    // for chance but still catches a shuffle that hardly moves the last element.
    int lastSeenFirst = 0;
    for (int i = 0; i < 300; ++i)
        lastSeenFirst += Tools::RandomList(input)[0] == 2;
    EXPECT_GT(lastSeenFirst, 50);
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2}));

    engine::Vector3 v(1, 0, 0);
    // Equal directions give a full turn, not 0.
    EXPECT_FLOAT_EQ(Tools::Angle_360(v, v), 360.0f);
    // The limits belong to the table: exactly 15 and 7.5 are still on it, 15.001 is not.
    EXPECT_FALSE(Tools::OutTable({15, 0, 7.5f}));
    EXPECT_TRUE(Tools::OutTable({15.001f, 0, 0}));
    // The sign depends on the axis: turning from x to z runs against the positive sense around y,
    // hence minus 90.
    EXPECT_NEAR(Tools::AngleSigned({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4);
    EXPECT_FLOAT_EQ(Tools::EllipsisFloat2(1.239f), 1.23f);
    // Digits are cut towards zero, so the negative value becomes -1.23 and not -1.24.
    EXPECT_FLOAT_EQ(Tools::EllipsisFloat2(-1.239f), -1.23f);
    // Points compare with a tolerance: a step of 0.0001 at 1000 counts as equal, one of 0.01 does
    // not.
    EXPECT_TRUE(Point2(1000, 1000) == Point2(1000.0001f, 1000));
    EXPECT_FALSE(Point2(1000, 1000) == Point2(1000.01f, 1000));
}

TEST(Tools, ValuesOutsideTheWholeNumberRangeSaturateWithALogLine) {
    test::LogCapture log;
    // The limit applies to the value times 100, so the result stops at INT_MAX / 100, about
    // 21474836. Not-a-number becomes 0, and each of the three calls logs one warning.
    EXPECT_FLOAT_EQ(Tools::EllipsisFloat2(1e30f), static_cast<float>(INT_MAX) / 100.0f);
    EXPECT_FLOAT_EQ(Tools::EllipsisFloat2(-1e30f), static_cast<float>(INT_MIN) / 100.0f);
    EXPECT_EQ(Tools::EllipsisFloat2(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);

    log.lines.clear();
    Velmora::IOModule::JsonTableData table(engine::Json::parse(R"({"root":{"rows":[
        {"id":1,"big":1e12,"small":"-3e10","fine":"42","huge":1e30,"beyond":18446744073709551615}]}})"),
                                           "root", "rows", "id");
    // The same cell saturates as an int but fits a long, so 1e12 is read in full by GetLong below.
    // Numbers written as text, like "-3e10", go through the same limits.
    EXPECT_EQ(table.GetInt("1", "big"), INT_MAX);
    EXPECT_EQ(table.GetInt("1", "small"), INT_MIN);
    EXPECT_EQ(table.GetInt("1", "fine"), 42);
    EXPECT_EQ(table.GetLong("1", "big"), 1000000000000);
    EXPECT_EQ(table.GetLong("1", "huge"), INT64_MAX);
    EXPECT_EQ(table.GetLong("1", "beyond"), INT64_MAX);
    // Four reads were out of range: "big" and "small" as int, "huge" and "beyond" as long.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

TEST(Tools, DiceRatesAreTheThreeDiceTotalsCutToFourDecimals) {
    // Entry k: the chance that three dice sum to at most 3 + k, truncated (0.0462, not 0.0463).
    int ways[19] = {};
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c)
                ++ways[a + b + c];
    // The running sum makes each entry cumulative. For k = 1 it is 1 + 3 = 4 of 216 outcomes,
    // 0.01851..., cut to 0.0185; the last entry reaches 216 of 216, which is 1.
    int atMost = 0;
    for (int k = 0; k < 16; ++k) {
        atMost += ways[3 + k];
        double truncated = std::floor(atMost * 10000.0 / 216.0) / 10000.0;
        EXPECT_FLOAT_EQ(Tools::DiceRateList[k], static_cast<float>(truncated)) << "total " << 3 + k;
    }
}

TEST(Tools, ClockHelpersAndKeyValueTexts) {
    using engine::DateTime;
    DateTime lateEvening(2024, 5, 1, 23, 59, 0);
    DateTime pastMidnight(2024, 5, 2, 0, 1, 0);
    // Calendar dates are compared, not elapsed time: two minutes across midnight count as one day.
    // The order of the arguments does not matter.
    EXPECT_EQ(Tools::GetTimeDifferDay(lateEvening, pastMidnight), 1);
    EXPECT_EQ(Tools::GetTimeDifferDay(pastMidnight, lateEvening), 1);
    EXPECT_EQ(Tools::GetTimeDifferSecond(pastMidnight, lateEvening), 120);
    // 24 years with 6 leap days are 8766 days of 86400 seconds.
    EXPECT_EQ(Tools::GetTimeDifferSecond(DateTime(2000, 1, 1), DateTime(2024, 1, 1)), 757382400);

    // Stops the clock at noon, because the intervals below are measured up to the current time.
    engine::Clock::Set(DateTime(2024, 5, 2, 12, 0, 0, engine::DateTimeKind::Local));
    auto& times = TimeTools::Instance();
    EXPECT_EQ(times.GetCurrentTime(), "05/02/2024 12:00:00");
    EXPECT_EQ(times.GetInterval("05/02/2024 11:59:00"), 60);
    // What counts is the change of date: a time on the previous day asks for the report, while one
    // eleven hours back on the same day does not.
    EXPECT_TRUE(times.IsShowDailyReport("05/01/2024 23:00:00"));
    EXPECT_FALSE(times.IsShowDailyReport("05/02/2024 01:00:00"));
    EXPECT_EQ(times.AddTimeBySeconds("05/02/2024 12:00:00", 90), "05/02/2024 12:01:30");
    // From 10:30:30 to noon is 89.5 minutes; the incomplete minute is dropped.
    EXPECT_EQ(times.GetIntervalMinutes("05/02/2024 10:30:30"), 89);
    // Milliseconds since 1970 UTC, shown on the local clock (UTC+8 here).
    engine::Clock::SetOffsetMinutes(480);
    // The number is 12:00:00 UTC on that day, and the offset of 480 minutes moves it to 20:00:00.
    EXPECT_EQ(times.FormateTime("1714651200000"), "2024-05-02 20:00:00");
    EXPECT_EQ(times.FormateTime("0"), "1970-01-01 08:00:00");
    EXPECT_THROW(times.GetInterval("not a time"), std::invalid_argument);
    // This test has no fixture to clean up after it, so it releases the clock and the singletons
    // itself for the tests that follow.
    engine::Clock::Reset();
    SingletonBaseRegistry::ResetAll();

    EXPECT_TRUE(KeyValue::ToList("").empty());
    auto list = KeyValue::ToList("100=50,200=3");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Key, 200);
    EXPECT_EQ(KeyValue::ToStr(list), "100=50,200=3");
    EXPECT_EQ(KeyValue::ToStr({}), "");
    // A trailing comma leaves an empty last pair, which is an error, although a completely empty
    // text is a valid empty list.
    EXPECT_THROW(KeyValue::ToList("100=50,"), std::invalid_argument);
}

class Readers : public test::EngineTest {
  protected:
    FixtureAssets assets;
};

TEST_F(Readers, TableLookupsByTextKeyDuplicatesSelectAndMissingTables) {
    auto table =
        ResourceFileReaderFactory::CreateJsonTableReader("Json/Tables/Levels", "root", "levels", "id");
    EXPECT_EQ(table->GetValue<int>("7", "gold"), 120);
    EXPECT_EQ(table->GetValue<int>("8", "gold"), 30);
    EXPECT_FLOAT_EQ(table->GetValue<float>("7", "rate"), 0.5f);
    EXPECT_EQ(table->GetValue<std::optional<std::string>>("9", "name"), "nine");
    // A missing row reads as 0 for an int, which looks like a real 0. Only the optional type lets
    // the caller tell the two apart.
    EXPECT_EQ(table->GetValue<int>("404", "gold"), 0);
    EXPECT_EQ(table->GetValue<std::optional<std::string>>("404", "name"), std::nullopt);
    try {
        // A repeated id does not stop the table from loading; it throws when that id is looked up.
        // Keys below still lists "10" twice.
        table->GetValue<int>("10", "gold");
        FAIL();
    } catch (const Velmora::CustomException::NotUniqueException& e) {
        EXPECT_STREQ(e.what(), "唯一ID重复");
    }
    EXPECT_EQ(table->Keys(), (std::vector<std::string>{"7", "8", "9", "10", "10"}));
    EXPECT_EQ(table->Select("group", "a"), (std::vector<std::string>{"8", "9"}));
    // No match gives an empty optional rather than an empty list.
    EXPECT_EQ(table->Select("group", "z"), std::nullopt);

    test::LogCapture log;
    auto missing =
        ResourceFileReaderFactory::CreateJsonTableReader("Json/Tables/Nope", "root", "levels", "id");
    // A table that cannot be found still yields a usable reader with no rows. The problem shows
    // only in the error log.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Count(), 0);
    EXPECT_EQ(missing->GetValue<int>("7", "gold"), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

// Tables are read once per resource root: another root has its own, and a fixture that rewrites a
// shipped file is read again.
TEST(Tables, AreReadAgainUnderAnotherRootAndAfterAFixtureRewritesThem) {
    // Builds a new reader on each call, so an outdated result could only come from what is kept
    // between readers.
    auto gold = [] {
        return ResourceFileReaderFactory::CreateJsonTableReader("Json/Tables/Gold", "root", "rows", "id")
            ->GetValue<int>("1", "gold");
    };
    auto table = [](int value) {
        return R"({"root":{"rows":[{"id":1,"gold":)" + std::to_string(value) + "}]}}";
    };
    // The first round expects 5 and then 15, the second 6 and then 16 under a new root. A value
    // kept too long would show up as one of the earlier numbers.
    for (int value : {5, 6}) {
        test::TempAssetRoot assets;
        const auto file = assets.folder.Path() / "assets/Json/Tables/Gold.json";
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(file, table(value)));
        EXPECT_EQ(gold(), value);
        assets.PutAsset("Json/Tables/Gold.json", table(value + 10));
        EXPECT_EQ(gold(), value + 10);
    }
}

TEST_F(Readers, RowTablesReadSetAndSaveSchedules) {
    test::TempDataFolder folder;
    // Rows are reached in two ways: a text is matched against the "turn" column, an int is the
    // position of the row.
    ConfigHelper schedule("Json/Tables/BagEvent12", "root", "bagEvent", "turn");
    EXPECT_EQ(schedule.GetIntValue("3", "site"), 4);  // the first of two rows of turn 3
    EXPECT_EQ(schedule.GetKeys(), (std::vector<std::string>{"0", "3", "3"}));
    schedule.SetValue(0, "item", "5");
    EXPECT_EQ(schedule.GetIntValue(0, "item"), 5);
    // The path is given without an extension; Save adds ".json", as the read below shows.
    ASSERT_TRUE(schedule.Save((folder.Path() / "BagEvent12").string()));

    auto saved = engine::Files::ReadAllText(folder.File("BagEvent12.json"));
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find(R"("item":"5")"), std::string::npos);
    // With false as the last argument the first one is the JSON text itself, not a resource path.
    // Position 2 is the second row of turn 3, which a lookup by "3" does not reach.
    ConfigHelper reread(*saved, "root", "bagEvent", "turn", false);
    EXPECT_EQ(reread.GetIntValue(0, "item"), 5);
    EXPECT_EQ(reread.GetIntValue(2, "site"), 1);

    ConfigHelper notArray(R"({"root":{"bagEvent":{"turn":1}}})", "root", "bagEvent", "turn", false);
    // When the rows are not an array, the read gives INT_MIN instead of throwing.
    EXPECT_EQ(notArray.GetIntValue(0, "turn"), INT_MIN);
    ConfigHelper split(R"({"root":{"r":[{"k":"a","v":"1X2x3"},{"k":"b","v":"1x2x"},{"k":"c","v":""}]}})",
                       "root", "r", "k", false);
    // The separator matches in either case, so "1X2x3" splits into three. A trailing separator
    // adds an empty last part, and an empty cell gives one empty part.
    EXPECT_EQ(split.GetStringArrayValue("a", "v", "x"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(split.GetStringArrayValue("b", "v", "x"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(split.GetStringArrayValue("c", "v", "x"), (std::vector<std::string>{""}));
}

TEST_F(Readers, ARowTableCellThatIsNoNumberFailsToTheCaller) {
    // 0 is a real pocket site and event id: a corrupt cell must not read as one.
    ConfigHelper schedule(
        R"({"root":{"bagEvent":[{"turn":"0","site":"x","item":"99999999999"},{"turn":"1"}]}})", "root",
        "bagEvent", "turn", false);
    // The item 99999999999 is all digits but exceeds an int. Lookups by key and by position must
    // both fail with the same exception type.
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"text", [&] { return schedule.GetIntValue("0", "site"); }},
        {"out of range", [&] { return schedule.GetIntValue("0", "item"); }},
        {"missing cell", [&] { return schedule.GetIntValue("1", "site"); }},
        {"missing row", [&] { return schedule.GetIntValue("7", "site"); }},
        {"text by index", [&] { return schedule.GetIntValue(0, "site"); }},
        {"missing index", [&] { return schedule.GetIntValue(5, "site"); }},
    };
    for (const auto& [name, read] : cases)
        EXPECT_THROW(read(), ConfigCellError) << name;
    // A cell that really holds "0" still reads as 0, so a valid zero and a failure stay distinct.
    EXPECT_EQ(schedule.GetIntValue(0, "turn"), 0);
}

TEST_F(Readers, LocalizedTextsAndDescendantSearch) {
    // These texts come from the shipped assets, so the fixture root is replaced here; the fixture
    // member still restores the earlier root at the end.
    engine::Resources::SetRoot(engine::Resources::SourceRoot());
    auto& texts = LocalizationManager::Instance();
    EXPECT_EQ(texts.GetText("OK"), "确定");
    EXPECT_EQ(texts.GetText("no such key"), std::nullopt);
    EXPECT_EQ(LocalText("OK"), "确定");
    EXPECT_EQ(LocalText("no such key"), "");  // windows show no text, not the key
    const Language row{"OK", "确定", "OK!"};
    EXPECT_EQ(LocalizationManager::TextIn(row, LocalizationManager::english), "OK!");
    EXPECT_EQ(LocalizationManager::TextIn(row, LocalizationManager::chinese), "确定");
    EXPECT_EQ(LocalizationManager::TextIn(row, "French"), std::nullopt);

    auto* root = engine::GameObject::Create("Window");
    auto* a = engine::GameObject::Create("A");
    a->transform()->SetParent(root->transform());
    auto* deep = engine::GameObject::Create("Target");
    deep->transform()->SetParent(a->transform());
    auto* shallow = engine::GameObject::Create("Target");
    shallow->transform()->SetParent(root->transform());
    // The nearer level wins: the direct child is found before the "Target" below A, even though A
    // was attached first.
    EXPECT_EQ(TransFormExtension::FindDescendent(root->transform(), "Target"), shallow->transform());
    // The search includes the transform it starts from.
    EXPECT_EQ(TransFormExtension::FindDescendent(root->transform(), "Window"), root->transform());
    EXPECT_EQ(TransFormExtension::FindDescendent(root->transform(), "none"), nullptr);
}

}  // namespace

namespace {

TEST_F(Readers, TheAimingCastSkipsPocketLayersAndReportsTheBallBehind) {
    auto place = [](const char* name, engine::Vector3 at, int layer) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>();
        return go;
    };
    // The pocket lies nearer on the same line, so it would be the first hit if its layer were not
    // skipped.
    place("pocket", {3, 0, 0}, 8);
    auto* ball = place("ball", {6, 0, 0}, 9);
    Frame(0.02);
    engine::RaycastHit hit;
    ASSERT_TRUE(Tools::SphereCast({0, 0, 0}, {1, 0, 0}, hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), ball);
    // The ball's centre is at 6 and contact comes when the two centres are one unit apart, the sum
    // of two radii of 0.5, so the cast travels 5.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3);
    // The cue ball's centre at contact: the hit point plus the normal times the radius.
    EXPECT_NEAR((hit.point + hit.normal * 0.5f).x, 5.0f, 1e-3);
    // Nothing stands on the negative x side, so the cast reports no hit.
    EXPECT_FALSE(Tools::SphereCast({0, 0, 0}, {-1, 0, 0}, hit, 20));
}

}  // namespace
