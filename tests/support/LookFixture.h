#pragma once
// A fixture that also draws into a real window under Xvfb (WindowCapture), for the look tests of a
// fixture Base: the suite shares the display; a test is skipped where no window can be opened.
//
//   class WizardLook : public test::LookFixture<WizardTest> {};
//   TEST_F(WizardLook, ...) { ... capture.Shot("wizard_table") ... }
#include <gtest/gtest.h>

#include <string>

#include "support/WindowCapture.h"

namespace test {

template <typename Base>
class LookFixture : public Base {
  protected:
    static void SetUpTestSuite() { WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { WindowCapture::StopSuite(); }
    void SetUp() override {
        Base::SetUp();
        if (std::string why = WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*this->runtime));
    }
    WindowCapture capture;
};

}  // namespace test
