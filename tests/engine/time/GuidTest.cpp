/*
 * Checks generated identifiers for shape and uniqueness, then the text layouts that formatting
 * writes and parsing reads back. Generation draws on one static generator, so a test that seeds it
 * also changes what later tests in the process receive.
 */
#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

#include "engine/core/Guid.h"

using engine::Guid;

namespace {

TEST(Guid, NewGuidIsVersion4InLowerCaseText) {
    // The third group must open with 4, the version, and the fourth with 8, 9, a or b, whose top
    // two bits are the variant 10.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 1000; i++) {
        std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        ASSERT_TRUE(std::regex_match(text, shape)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, SeededGeneratorRepeats) {
    Guid::SeedGenerator(99);
    Guid a = Guid::NewGuid();
    Guid b = Guid::NewGuid();
    Guid::SeedGenerator(99);
    EXPECT_EQ(Guid::NewGuid(), a);
    EXPECT_EQ(Guid::NewGuid(), b);
    EXPECT_NE(a, b);
    // Without this, later tests would go on drawing from the sequence seeded with 99.
    Guid::ReseedFromSystem();
    EXPECT_NE(Guid::NewGuid(), a);
}

TEST(Guid, ParseAndFormats) {
    const std::string text = "0f8fad5b-d9cb-469f-a165-70867728950e";
    auto guid = Guid::Parse(text);
    ASSERT_TRUE(guid.has_value());
    EXPECT_EQ(guid->ToString(), text);
    EXPECT_EQ(guid->ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(guid->ToString("B"), "{" + text + "}");
    EXPECT_EQ(guid->ToString("P"), "(" + text + ")");
    // Bytes follow the order of the text. A layout that stored the first group low byte first
    // would put 5b here.
    EXPECT_EQ(guid->ToByteArray()[0], 0x0f);
    EXPECT_EQ(guid->ToByteArray()[15], 0x0e);
    for (std::string other :
         {std::string("0F8FAD5B-D9CB-469F-A165-70867728950E"),
          std::string("0f8fad5bd9cb469fa16570867728950e"), "{" + text + "}", "(" + text + ")"}) {
        auto parsed = Guid::Parse(other);
        ASSERT_TRUE(parsed.has_value()) << other;
        EXPECT_EQ(*parsed, *guid) << other;
    }
    // In turn: empty, a digit short, a non-hex digit, a wrong separator, mismatched brackets and a
    // digit too many.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950g",
                            "0f8fad5b+d9cb-469f-a165-70867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e)",
                            "0f8fad5b-d9cb-469f-a165-70867728950e0"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
}

TEST(Guid, EmptyAndEquality) {
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid(), Guid::Empty);
    Guid g = Guid::NewGuid();
    EXPECT_FALSE(g.IsEmpty());
    EXPECT_NE(g, Guid::Empty);
    // Equal values must hash alike for unordered containers to find them, even when one was
    // rebuilt from text.
    EXPECT_EQ(std::hash<Guid>{}(g), std::hash<Guid>{}(*Guid::Parse(g.ToString())));
}

}  // namespace
