// Entry of the desk's Wine tests: one apartment-threaded COM thread, as the
// host program runs. The DLLs are registered in the prefix beforehand
// (scripts/register.sh, or the registration fixture).
#include <gtest/gtest.h>
#include <objbase.h>

namespace {

class ComApartment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
  void TearDown() override { CoUninitialize(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ComApartment);
  return RUN_ALL_TESTS();
}
