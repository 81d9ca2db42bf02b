// The route-file commands' file operations on paths longer than MAX_PATH
// (260 characters), which Windows takes where a program passes them on whole:
// "Save" writes the file in one step and "Load" reads it back. Below the
// dialogs: Wine's own file dialogs copy a typed path into a MAX_PATH buffer
// and crash on a longer one, so a test cannot hand one through them here.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/RouteFile.h"
#include "host/standin/Text.h"
#include "tests/wine/plugin/DeepFolder.h"
#include "windows/AnsiCodec.h"
#include "windows/RouteFileCommands.h"

namespace tandrel::testing {
namespace {

// A folder deeper than MAX_PATH.
class DeepFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(deep_.made()); }

  const std::wstring& Deep() const { return deep_.path(); }
  std::vector<std::wstring> FileNames() const { return deep_.FileNames(); }

  DeepFolder deep_;
};

TEST_F(DeepFolderTest, RoutesSavedToAPathLongerThanMaxPathLoadBackTheSame) {
  const std::wstring path = Deep() + L"long.dmxChannelTandrel";
  ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));
  const std::vector<RouteEntry> routes = {
      {u"1 --> (Ch5 * 100%) + 0", 1, 5, 100, 0, false},
      {u"2 --> (Ch7 * 50%) - 20 INV", 2, 7, 50, -20, true},
  };
  const std::string bytes = config::WriteRouteFile(routes, ui::AnsiCodec());
  std::wstring why;
  // Written twice: the second replaces the first in one step.
  ASSERT_TRUE(ui::WriteFileAtomically(path, "0\r\n0,0,0,,0,False\r\n", why)) << host::Utf8(why);
  ASSERT_TRUE(ui::WriteFileAtomically(path, bytes, why)) << host::Utf8(why);
  EXPECT_EQ((std::vector<std::wstring>{L"long.dmxChannelTandrel"}), FileNames())
      << "no temporary file left behind";

  std::string read;
  ASSERT_TRUE(ui::ReadWholeFile(path, read, why)) << host::Utf8(why);
  EXPECT_EQ(bytes, read);
  const config::ReadResult loaded = config::ReadRouteFile(read, ui::AnsiCodec());
  ASSERT_FALSE(loaded.failure);
  EXPECT_EQ(routes, loaded.routes);
}

TEST_F(DeepFolderTest, AFileThatIsNotThereSaysWhy) {
  std::string read;
  std::wstring why;
  EXPECT_FALSE(ui::ReadWholeFile(Deep() + L"missing.dmxChannelTandrel", read, why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace tandrel::testing
