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
#include "windows/AnsiCodec.h"
#include "windows/RouteFileCommands.h"

namespace tandrel::testing {
namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr size_t kDeepPathCharacters = 400;
constexpr size_t kFolderNameCharacters = 60;

// A folder deeper than MAX_PATH under the temporary folder, made (and
// removed) through the prefix that lifts the limit.
class DeepFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    std::wstring folder =
        std::wstring(temp) + L"tandrel-deep-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    for (wchar_t name = L'a'; folder.size() < kDeepPathCharacters; ++name) {
      if (!folders_.empty()) folder += std::wstring(kFolderNameCharacters, name) + L"\\";
      ASSERT_TRUE(CreateDirectoryW((kExtendedPrefix + folder).c_str(), nullptr)) << GetLastError();
      folders_.push_back(folder);
    }
  }
  void TearDown() override {
    for (const std::wstring& name : FileNames()) DeleteFileW((Extended(Deep()) + name).c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
      RemoveDirectoryW(Extended(*folder).c_str());
    }
  }

  static std::wstring Extended(const std::wstring& path) { return kExtendedPrefix + path; }
  const std::wstring& Deep() const { return folders_.back(); }

  std::vector<std::wstring> FileNames() const {
    std::vector<std::wstring> names;
    if (folders_.empty()) return names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Extended(Deep()) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  std::vector<std::wstring> folders_;  // outermost first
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
