#pragma once
// The stores the backend's tests run against: "sqlite" (a file in the test's folder) and "postgresql"
// (a new database of the test program's own cluster, PostgresCluster::Shared). A PostgreSQL case is
// skipped only when the server's programs are not installed; a cluster that fails to start fails it.
//
//   INSTANTIATE_TEST_SUITE_P(Stores, Backend, test::BackendStoreValues(), test::BackendStoreName);
//   void SetUp() override { BACKEND_STORE_OR_SKIP(GetParam()); }
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/PostgresCluster.h"

namespace test {

inline auto BackendStoreValues() {
    return ::testing::Values(std::string("sqlite"), std::string("postgresql"));
}

inline std::string BackendStoreName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// A new database of store: a file named name in folder, or a new PostgreSQL database.
inline std::string NewBackendDatabase(const std::string& store, const std::filesystem::path& folder,
                                      const std::string& name) {
    if (store == "postgresql") return PostgresCluster::Shared()->NewDatabase();
    return (folder / (name + ".db")).string();
}

}  // namespace test

// In SetUp or a test body: skips a PostgreSQL case without the server's programs, fails one whose
// cluster does not start.
#define BACKEND_STORE_OR_SKIP(store)                                                                   \
    do {                                                                                               \
        if ((store) == "postgresql" && !test::PostgresCluster::Shared()) {                             \
            if (test::PostgresCluster::ServerPrograms().empty())                                       \
                GTEST_SKIP() << test::PostgresCluster::Unavailable();                                  \
            FAIL() << "the PostgreSQL cluster did not start: " << test::PostgresCluster::StartError(); \
        }                                                                                              \
    } while (false)
