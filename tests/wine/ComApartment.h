// The apartment the Wine tests run in: one apartment-threaded COM thread, as
// the lighting host runs its plug-ins. Added as a GoogleTest environment.
#pragma once

#include <gtest/gtest.h>
#include <objbase.h>

namespace tandrel::testing {

class ComApartment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
  void TearDown() override { CoUninitialize(); }
};

}  // namespace tandrel::testing
