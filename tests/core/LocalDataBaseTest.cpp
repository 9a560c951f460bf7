/*
 * Fills a small keyed table from rows with a repeated id, to show that loading is a separate step
 * after fetching the singleton.
 */
#include <gtest/gtest.h>

#include "core/LocalDataBase.h"
#include "engine/core/OrderedMap.h"
#include "support/GameFixture.h"

namespace {

struct Row {
    int id = 0;
    std::string name;
    ENGINE_JSON_RECORD(Row, id, name)
};

class LocalData_Sample : public LocalDataSingleton<LocalData_Sample> {
  public:
    engine::OrderedMap<int, std::shared_ptr<Row>> rows;
    void Init() override {
        // Ids 1, 2, 1 give two entries: "second" finds id 1 taken and is skipped.
        AddById(rows, std::vector<Row>{{1, "first"}, {2, "two"}, {1, "second"}}, &Row::id);
    }
};

class LocalDataBaseTest : public test::GameTest {};

TEST_F(LocalDataBaseTest, InstanceDoesNotInitAndTheFirstRowOfAnIdWins) {
    auto& data = LocalData_Sample::Instance();
    EXPECT_EQ(&data, &LocalData_Sample::Instance());
    EXPECT_TRUE(data.rows.empty());
    data.Init();
    // A repeated load adds nothing, because both ids are already present.
    data.Init();
    ASSERT_EQ(data.rows.size(), 2u);
    EXPECT_EQ(data.rows.at(1)->name, "first");
}

}  // namespace
