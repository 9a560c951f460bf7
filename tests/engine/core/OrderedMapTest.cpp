/*
 * Checks that the map iterates in insertion order whatever the key values are, and that copied,
 * assigned and moved maps keep working lookups of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace {

// Collects keys by iterating, so the result shows the map's order.
std::vector<int> Keys(const engine::OrderedMap<int, std::string>& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

}  // namespace

TEST(OrderedMap, KeepsInsertionOrderThroughEraseAndReinsert) {
    engine::OrderedMap<int, std::string> map;
    map[30] = "c";
    map[10] = "a";
    map.insert_or_assign(20, "b");
    map.insert_or_assign(30, "C");  // in place
    EXPECT_EQ(Keys(map), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(map.at(30), "C");
    EXPECT_EQ(map.erase(10), 1u);
    EXPECT_EQ(map.erase(10), 0u);
    // An erased key loses its place, so 10 now comes last.
    map[10] = "again";
    EXPECT_EQ(Keys(map), (std::vector<int>{30, 20, 10}));
    // The key exists, so nothing is inserted and second is false.
    EXPECT_FALSE(map.try_emplace(20, "x").second);
    EXPECT_THROW(map.at(99), std::out_of_range);
}

// A copy whose lookups still led to the source's entries would change or read the wrong map here.
TEST(OrderedMap, CopiesLookUpTheirOwnEntries) {
    engine::OrderedMap<int, std::string> original{{1, "one"}, {2, "two"}};
    auto copy = original;
    copy[1] = "changed";
    copy.erase(2);
    EXPECT_EQ(original.at(1), "one");
    EXPECT_TRUE(original.contains(2));
    EXPECT_EQ(copy.find(1)->second, "changed");
    original = copy;
    original[1] = "again";
    EXPECT_EQ(copy.at(1), "changed");
    EXPECT_EQ(Keys(original), (std::vector<int>{1}));
    auto moved = std::move(original);
    EXPECT_EQ(moved.at(1), "again");
}
