// The document parser: the same documents as the JSON library's own parser builds, in time linear in
// the number of an object's members.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/json/Json.h"
#include "engine/json/JsonSerialize.h"

namespace {

struct BigRecord {
    int Version = 0;
    engine::OrderedMap<std::string, int> Counts;
    ENGINE_JSON_RECORD(BigRecord, Version, Counts)
};

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonParse, BuildsWhatTheLibrarysParserBuilds) {
    std::string manyDuplicates = "{";
    for (int i = 0; i < 40; ++i)
        manyDuplicates += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
    manyDuplicates += "\"last\":true}";
    for (const std::string& text : {
             std::string(
                 R"({"b":1,"a":[1,-2,3.5,18446744073709551615,"x",null,true,{}],"c":{"d":{"e":"é\u00e9"}}})"),
             std::string(R"({"a":1,"b":2,"a":3})"),
             manyDuplicates,
             std::string("// comment\n[1, /* inner */ 2]"),
             std::string(R"("just text")"),
             std::string("  12  "),
             Nested(257),
         }) {
        auto ours = engine::ParseJson(text);
        ASSERT_TRUE(ours) << text;
        auto theirs = engine::Json::parse(text, nullptr, true, true);
        EXPECT_EQ(engine::DumpJson(*ours), engine::DumpJson(theirs)) << text;
    }
    for (const std::string& text : {std::string("{\"a\":}"), std::string("[1,2"), std::string(""),
                                    std::string("{} extra"), Nested(258)}) {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    engine::ParseJson(Nested(300), &error);
    EXPECT_EQ(error, "JSON text nested deeper than 256 levels");
}

std::string RecordText(int keys) {
    std::string text = R"({"Version":2,"Counts":{)";
    for (int i = 0; i < keys; ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}}";
}

// The best of runs loads; the record of the last.
double LoadSeconds(const std::string& text, int runs, std::optional<BigRecord>& record) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        auto result = engine::TryFromJson<BigRecord>(text);
        auto took = std::chrono::steady_clock::now() - start;
        best = std::min(best, std::chrono::duration<double>(took).count());
        EXPECT_TRUE(result.value) << result.error;
        record = std::move(result.value);
    }
    return best;
}

// The load time grows with the number of keys, not with its square: a tenth of the keys takes about a
// tenth of the time (a hundredth if it were quadratic). The bound leaves room for a busy machine and
// for sanitizer builds; an optimised build loads the 160,000 keys in a small fraction of a second.
TEST(JsonParse, ARecordOf160000KeysLoadsInTimeLinearInItsKeys) {
    std::optional<BigRecord> record;
    double small = LoadSeconds(RecordText(16000), 3, record);
    double large = LoadSeconds(RecordText(160000), 1, record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Counts.size(), 160000u);
    EXPECT_EQ(record->Counts.at("key159999"), 159999);
    EXPECT_EQ(record->Counts.begin()->first, "key0");
    std::printf("16000 keys: %.3f s, 160000 keys: %.3f s\n", small, large);
    EXPECT_LT(large, 40 * small) << "quadratic growth would be about 100 times";
    EXPECT_LT(large, 15.0);
}

}  // namespace
