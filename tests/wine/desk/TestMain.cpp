// Entry of the desk's Wine tests: one apartment-threaded COM thread, as the
// host program runs. The DLLs are registered in the prefix beforehand
// (scripts/register.sh, or the registration fixture).
#include <gtest/gtest.h>

#include "tests/support/DeadlineListener.h"
#include "tests/wine/ComApartment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A dialog nobody answers ends the run, naming the test and the dialog.
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new tandrel::test_support::DeadlineStepListener);
  const tandrel::test_support::DialogDeadline deadline;
  ::testing::AddGlobalTestEnvironment(new tandrel::testing::ComApartment);
  return RUN_ALL_TESTS();
}
