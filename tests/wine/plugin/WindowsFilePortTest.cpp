// The plug-in's file port on Windows, on paths longer than MAX_PATH (260
// characters), with Windows' rule for such paths put on the calls it makes
// (WindowsPathRules; Wine alone would take them whole): a route file is
// written in one step, read back, seen read-only and deleted there as
// anywhere. Below the dialogs: Wine's own file dialogs copy a typed path
// into a MAX_PATH buffer and crash on a longer one, so a test cannot hand
// one through them here.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/RouteFile.h"
#include "host/standin/Text.h"
#include "tests/wine/plugin/DeepFolder.h"
#include "tests/wine/plugin/WindowsPathRules.h"
#include "win32/WideText.h"
#include "windows/AnsiCodec.h"
#include "windows/WindowsFilePort.h"

namespace tandrel::testing {
namespace {

using config::FileFault;
using config::FileResult;
using config::FileState;

std::string Utf8(const FileResult& result) {
  return host::Utf8(std::wstring(win32::Wide(std::u16string_view(result.why))));
}

// A folder deeper than MAX_PATH, and Windows' path rule on this program's
// own calls of the file functions (the port is linked into it).
class DeepFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(deep_.made());
    ASSERT_TRUE(rules_.installed());
  }

  std::u16string Deep(const wchar_t* name) const {
    return std::u16string(win32::Utf16(deep_.path() + name));
  }
  std::vector<std::wstring> FileNames() const { return deep_.FileNames(); }

  DeepFolder deep_;
  WindowsPathRules rules_{GetModuleHandleW(nullptr)};
  ui::WindowsFilePort files_;
};

TEST_F(DeepFolderTest, RoutesSavedToAPathLongerThanMaxPathLoadBackTheSame) {
  const std::u16string path = Deep(L"long.dmxChannelTandrel");
  ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));
  const std::vector<RouteEntry> routes = {
      {u"1 --> (Ch5 * 100%) + 0", 1, 5, 100, 0, false},
      {u"2 --> (Ch7 * 50%) - 20 INV", 2, 7, 50, -20, true},
  };
  const std::string bytes = config::WriteRouteFile(routes, ui::AnsiCodec());
  // Written twice: the second replaces the first in one step.
  FileResult result = files_.WriteAtomically(path, "0\r\n0,0,0,,0,False\r\n");
  ASSERT_TRUE(result.ok()) << Utf8(result);
  result = files_.WriteAtomically(path, bytes);
  ASSERT_TRUE(result.ok()) << Utf8(result);
  EXPECT_EQ((std::vector<std::wstring>{L"long.dmxChannelTandrel"}), FileNames())
      << "no temporary file left behind";

  std::string read;
  result = files_.ReadWhole(path, read);
  ASSERT_TRUE(result.ok()) << Utf8(result);
  EXPECT_EQ(bytes, read);
  const config::ReadResult loaded = config::ReadRouteFile(read, ui::AnsiCodec());
  ASSERT_FALSE(loaded.failure);
  EXPECT_EQ(routes, loaded.routes);
}

TEST_F(DeepFolderTest, AFileIsSeenWritableOrReadOnlyAndIsDeleted) {
  const std::u16string path = Deep(L"kept.dmxChannelTandrel");
  FileState state = FileState::kWritable;
  ASSERT_TRUE(files_.Look(path, state).ok());
  EXPECT_EQ(FileState::kMissing, state);
  ASSERT_TRUE(files_.WriteAtomically(path, "0\r\n1,100,2,a,0,False\r\n").ok());
  ASSERT_TRUE(files_.Look(path, state).ok());
  EXPECT_EQ(FileState::kWritable, state);

  const std::wstring extended = DeepFolder::Extended(deep_.path() + L"kept.dmxChannelTandrel");
  ASSERT_TRUE(SetFileAttributesW(extended.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(files_.Look(path, state).ok());
  EXPECT_EQ(FileState::kReadOnly, state);
  ASSERT_TRUE(SetFileAttributesW(extended.c_str(), FILE_ATTRIBUTE_NORMAL));

  const FileResult removed = files_.Remove(path);
  EXPECT_TRUE(removed.ok()) << Utf8(removed);
  EXPECT_TRUE(FileNames().empty());
  EXPECT_EQ(FileFault::kMissing, files_.Remove(path).fault);
}

TEST_F(DeepFolderTest, AFileThatIsNotThereSaysWhy) {
  std::string read;
  const FileResult result = files_.ReadWhole(Deep(L"missing.dmxChannelTandrel"), read);
  EXPECT_EQ(FileFault::kMissing, result.fault);
  EXPECT_FALSE(result.why.empty());
  EXPECT_EQ(0, WindowsPathRules::Refused()) << "a path went to Windows without its prefix";
}

}  // namespace
}  // namespace tandrel::testing
