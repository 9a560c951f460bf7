#pragma once
// A fresh headless engine per test, driven with a fixed frame time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"

namespace test {

class EngineTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int count, double seconds = kFrame) { runtime->StepFrames(count, seconds); }
    void Frame(double seconds = kFrame) { runtime->Step(seconds); }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

}  // namespace test
