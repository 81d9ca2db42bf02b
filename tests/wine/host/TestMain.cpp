// Entry of the stand-in host tests: an apartment-threaded COM thread (as the
// lighting host runs its plug-ins), and dmxchost.dll registered in the
// prefix, since the fake plug-in creates DMXCTypeLib.ModuleDescription.
#include <gtest/gtest.h>
#include <objbase.h>

#include "DMXCTypeLib.h"
#include "com/TypeInfo.h"
#include "tests/support/DeadlineListener.h"
#include "tests/wine/host/TestSupport.h"

namespace {

class HostEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_EQ(S_OK, tandrel::testing::CallDmxcHostExport("DllRegisterServer"))
        << "cannot register dmxchost.dll";
    // The fake plug-in's dual interfaces take their type info from there.
    tandrel::com::SetFallbackTypeLibrary({&LIBID_DMXCTypeLib, 2, 2});
  }
  void TearDown() override { CoUninitialize(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A dialog nobody answers ends the run, naming the test and the dialog.
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new tandrel::test_support::DeadlineStepListener);
  const tandrel::test_support::DialogDeadline deadline;
  ::testing::AddGlobalTestEnvironment(new HostEnvironment);
  return RUN_ALL_TESTS();
}
