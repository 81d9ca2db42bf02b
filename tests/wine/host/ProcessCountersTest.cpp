// ProcessCounters: each figure moves by about N when N objects of its kind
// are leaked on purpose (handles, brushes, windows, committed bytes), and
// comes back when they are let go, so a soak that prints them flat has
// really seen no growth.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/wine/ProcessCounters.h"

namespace tandrel::testing {
namespace {

using bench::ProcessCounters;

constexpr uint64_t kObjects = 200;
// What the test's own bookkeeping may add to a count of objects.
constexpr uint64_t kObjectSlack = 8;
constexpr uint64_t kBytes = 32u << 20;
// Committed private memory also moves with the heap the test itself uses.
constexpr uint64_t kByteSlack = 2u << 20;
constexpr wchar_t kLeakWindowClass[] = L"ProcessCountersTestWindow";

// The objects planted, so that the case can let them go afterwards.
struct Planted {
  std::vector<HANDLE> handles;
  std::vector<HGDIOBJ> gdiObjects;
  std::vector<HWND> windows;
  std::vector<void*> regions;

  ~Planted() {
    for (HANDLE handle : handles) CloseHandle(handle);
    for (HGDIOBJ object : gdiObjects) DeleteObject(object);
    for (HWND window : windows) DestroyWindow(window);
    for (void* region : regions) VirtualFree(region, 0, MEM_RELEASE);
  }
};

struct LeakCase {
  const char* name;
  ProcessCounters::Figure (*count)(std::string* source);
  std::function<bool(Planted&)> plant;  // plants the amount below
  uint64_t amount;
  uint64_t slack;
};

bool PlantEvents(Planted& planted) {
  for (uint64_t i = 0; i < kObjects; ++i) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!event) return false;
    planted.handles.push_back(event);
  }
  return true;
}

bool PlantBrushes(Planted& planted) {
  for (uint64_t i = 0; i < kObjects; ++i) {
    HBRUSH brush = CreateSolidBrush(RGB(i % 256, 0, 0));
    if (!brush) return false;
    planted.gdiObjects.push_back(brush);
  }
  return true;
}

// Half top-level windows, half their children, so both ways of finding
// windows are counted.
bool PlantWindows(Planted& planted) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kLeakWindowClass;
  RegisterClassW(&windowClass);
  for (uint64_t i = 0; i < kObjects / 2; ++i) {
    HWND top = CreateWindowExW(0, kLeakWindowClass, L"leak", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!top) return false;
    planted.windows.push_back(top);
    if (!CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 5, 5, top, nullptr,
                         GetModuleHandleW(nullptr), nullptr)) {
      return false;
    }
  }
  return true;
}

bool PlantCommittedBytes(Planted& planted) {
  void* region = VirtualAlloc(nullptr, kBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!region) return false;
  planted.regions.push_back(region);
  return true;
}

const LeakCase kCases[] = {
    {"Handles", &ProcessCounters::Handles, &PlantEvents, kObjects, kObjectSlack},
    {"Brushes", &ProcessCounters::GdiObjects, &PlantBrushes, kObjects, kObjectSlack},
    {"Windows", &ProcessCounters::UserObjects, &PlantWindows, kObjects, kObjectSlack},
    {"CommittedBytes", &ProcessCounters::PrivateBytes, &PlantCommittedBytes, kBytes, kByteSlack},
};

class ProcessCountersTest : public ::testing::TestWithParam<LeakCase> {};

TEST_P(ProcessCountersTest, MovesByWhatIsLeakedAndComesBack) {
  const LeakCase& leak = GetParam();
  std::string source;
  const ProcessCounters::Figure before = leak.count(&source);
  ASSERT_TRUE(before) << "the counter cannot be read here: " << source;
  ASSERT_GT(*before, 0u) << "the counter reads nothing here (" << source << ")";
  {
    Planted planted;
    ASSERT_TRUE(leak.plant(planted));
    const ProcessCounters::Figure during = leak.count(nullptr);
    ASSERT_TRUE(during) << "the counter cannot be read with the objects planted";
    EXPECT_GE(*during, *before + leak.amount) << "before " << *before << " (" << source << ")";
    EXPECT_LE(*during, *before + leak.amount + leak.slack) << "before " << *before;
  }
  const ProcessCounters::Figure after = leak.count(nullptr);
  ASSERT_TRUE(after) << "the counter cannot be read after the objects were let go";
  EXPECT_LE(*after, *before + leak.slack) << "still counted after the objects were let go";
  EXPECT_GE(*after + leak.slack, *before);
}

INSTANTIATE_TEST_SUITE_P(Leaks, ProcessCountersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the planted kind moves: leaking brushes adds no handles or windows,
// so a soak's rows tell which kind grows.
TEST(ProcessCountersRowTest, OtherFiguresStayWhileOneKindIsLeaked) {
  ProcessCounters::Sources sources;
  const ProcessCounters::Snapshot before = ProcessCounters::Take(&sources);
  ASSERT_EQ("", ProcessCounters::Unreadable(before))
      << "cannot be read here; GDI: " << sources.gdi << "; handles: " << sources.handles
      << "; private: " << sources.privateBytes;
  Planted planted;
  ASSERT_TRUE(PlantBrushes(planted));
  const ProcessCounters::Snapshot during = ProcessCounters::Take();
  ASSERT_EQ("", ProcessCounters::Unreadable(during));
  EXPECT_GE(*during.gdiObjects, *before.gdiObjects + kObjects) << "GDI read from " << sources.gdi;
  EXPECT_LE(*during.userObjects, *before.userObjects + kObjectSlack);
  EXPECT_LE(*during.handles, *before.handles + kObjectSlack);
  const std::string growth = ProcessCounters::Growth(before, during);
  EXPECT_NE(std::string::npos,
            growth.find("+" + std::to_string(*during.gdiObjects - *before.gdiObjects)))
      << growth;
}

TEST(ProcessCountersRowTest, SourcesNameTheWayEachFigureWasRead) {
  ProcessCounters::Sources sources;
  const ProcessCounters::Snapshot snapshot = ProcessCounters::Take(&sources);
  EXPECT_EQ("", ProcessCounters::Unreadable(snapshot));
  for (const std::string* source :
       {&sources.gdi, &sources.user, &sources.handles, &sources.privateBytes}) {
    EXPECT_FALSE(source->empty());
    EXPECT_NE(0u, source->rfind("none", 0)) << *source;
  }
}

// A figure that could not be read shows as "n/a" in rows and growth, never
// as a 0 or a change of 0 that a reader would take for flat, and is named.
TEST(ProcessCountersRowTest, UnreadableFigureShowsAsNotAvailable) {
  const ProcessCounters::Snapshot from{std::nullopt, 5, 7, 64 * 1024};
  const ProcessCounters::Snapshot to{std::nullopt, 5, 9, std::nullopt};
  EXPECT_EQ("GDI", ProcessCounters::Unreadable(from));
  EXPECT_EQ("GDI, private bytes", ProcessCounters::Unreadable(to));
  EXPECT_EQ("", ProcessCounters::Unreadable({1, 2, 3, 4}));
  EXPECT_EQ("     n/a        5        7           64", ProcessCounters::Row(from));
  EXPECT_EQ("     n/a        5        9          n/a", ProcessCounters::Row(to));
  EXPECT_EQ("     n/a        0       +2          n/a", ProcessCounters::Growth(from, to));
}

}  // namespace
}  // namespace tandrel::testing
