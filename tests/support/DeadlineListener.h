// DeadlineStepListener: tells the dialog deadline (DialogDeadline.h) which
// test is running, so that a dialog left open is reported with its test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/DialogDeadline.h"

namespace tandrel::test_support {

class DeadlineStepListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    SetStep(std::string(test.test_suite_name()) + "." + test.name());
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    SetStep(std::string("after ") + test.test_suite_name() + "." + test.name());
  }
};

}  // namespace tandrel::test_support
