// ProcessCounters: each figure moves by about N when N objects of its kind
// are leaked on purpose (handles, brushes, windows, committed bytes), and
// comes back when they are let go, so a soak that prints them flat has
// really seen no growth.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ProcessCounters.h"

namespace tandrel::testing {
namespace {

using host::ProcessCounters;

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
  uint64_t (*count)();
  std::function<bool(Planted&)> plant;  // plants the amount below
  uint64_t amount;
  uint64_t slack;
};

uint64_t Gdi() { return ProcessCounters::GdiObjects(); }
uint64_t User() { return ProcessCounters::UserObjects(); }
uint64_t Handles() { return ProcessCounters::Handles(); }
uint64_t PrivateBytes() { return ProcessCounters::PrivateBytes(); }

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
    {"Handles", &Handles, &PlantEvents, kObjects, kObjectSlack},
    {"Brushes", &Gdi, &PlantBrushes, kObjects, kObjectSlack},
    {"Windows", &User, &PlantWindows, kObjects, kObjectSlack},
    {"CommittedBytes", &PrivateBytes, &PlantCommittedBytes, kBytes, kByteSlack},
};

class ProcessCountersTest : public ::testing::TestWithParam<LeakCase> {};

TEST_P(ProcessCountersTest, MovesByWhatIsLeakedAndComesBack) {
  const LeakCase& leak = GetParam();
  const uint64_t before = leak.count();
  ASSERT_GT(before, 0u) << "the counter reads nothing here";
  {
    Planted planted;
    ASSERT_TRUE(leak.plant(planted));
    const uint64_t during = leak.count();
    EXPECT_GE(during, before + leak.amount) << "before " << before;
    EXPECT_LE(during, before + leak.amount + leak.slack) << "before " << before;
  }
  const uint64_t after = leak.count();
  EXPECT_LE(after, before + leak.slack) << "still counted after the objects were let go";
  EXPECT_GE(after + leak.slack, before);
}

INSTANTIATE_TEST_SUITE_P(Leaks, ProcessCountersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the planted kind moves: leaking brushes adds no handles or windows,
// so a soak's rows tell which kind grows.
TEST(ProcessCountersRowTest, OtherFiguresStayWhileOneKindIsLeaked) {
  const ProcessCounters::Snapshot before = ProcessCounters::Take();
  Planted planted;
  ASSERT_TRUE(PlantBrushes(planted));
  const ProcessCounters::Snapshot during = ProcessCounters::Take();
  EXPECT_GE(during.gdiObjects, before.gdiObjects + kObjects);
  EXPECT_LE(during.userObjects, before.userObjects + kObjectSlack);
  EXPECT_LE(during.handles, before.handles + kObjectSlack);
  const std::string growth = ProcessCounters::Growth(before, during);
  EXPECT_NE(std::string::npos,
            growth.find("+" + std::to_string(during.gdiObjects - before.gdiObjects)))
      << growth;
}

TEST(ProcessCountersRowTest, SourcesNameTheWayEachFigureWasRead) {
  ProcessCounters::Sources sources;
  ProcessCounters::Take(&sources);
  for (const std::string* source :
       {&sources.gdi, &sources.user, &sources.handles, &sources.privateBytes}) {
    EXPECT_FALSE(source->empty());
    EXPECT_NE("none", *source);
  }
}

}  // namespace
}  // namespace tandrel::testing
