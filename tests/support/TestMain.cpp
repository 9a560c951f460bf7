#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through counters and listeners; warnings and errors still reach stderr.
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
