// Counting this process's GDI objects, USER objects, handles and private
// bytes, with a way that works under Wine 8 for each.
#include "ProcessCounters.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace tandrel::host {
namespace {

// --- GDI: the process's GDI handle table -----------------------------------

// One entry of the GDI handle table that the PEB points to (the same layout
// for 32-bit and 64-bit processes). Type is 0 in a free entry.
struct GdiHandleEntry {
  uint64_t object;
  uint32_t owner;
  uint16_t unique;
  uint8_t type;
  uint8_t flags;
  uint64_t userPointer;
};
// The fields add up to 8 + 4 + 2 + 1 + 1 + 8 = 24 bytes. Indexing the table depends on this size,
// so a change to a field's width must not go unnoticed.
static_assert(sizeof(GdiHandleEntry) == 24, "the GDI handle table's entry layout");
constexpr size_t kGdiTableEntries = 0x10000;  // one per 16-bit handle index
// Where the PEB keeps the table's address.
constexpr size_t kPebGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;

// Whether the region at address can be read: committed, readable, no guard.
bool Readable(const void* address, const uint8_t** regionEnd) {
  MEMORY_BASIC_INFORMATION region{};
  if (!VirtualQuery(address, &region, sizeof(region))) return false;
  *regionEnd = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
  // Protect can carry modifier bits beside the access value, hence a mask and not a comparison.
  // PAGE_NOACCESS and execute-only pages are not in it.
  const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_EXECUTE_READ |
                         PAGE_EXECUTE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_WRITECOPY;
  return region.State == MEM_COMMIT && (region.Protect & readable) &&
         !(region.Protect & PAGE_GUARD);
}

// The live entries of the table, read only as far as its pages are
// committed and readable from its start.
uint64_t CountGdiTableEntries() {
  PROCESS_BASIC_INFORMATION basic{};
  // A negative NTSTATUS is a failure; the caller then gets 0, the same as for a table without live
  // entries.
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof(basic),
                                nullptr) < 0 ||
      !basic.PebBaseAddress) {
    return 0;
  }
  const auto* peb = reinterpret_cast<const uint8_t*>(basic.PebBaseAddress);
  const auto* table = *reinterpret_cast<const GdiHandleEntry* const*>(peb + kPebGdiTableOffset);
  if (!table) return 0;
  const auto* end = reinterpret_cast<const uint8_t*>(table + kGdiTableEntries);
  const auto* readableEnd = reinterpret_cast<const uint8_t*>(table);
  // Walks region by region, since neighbouring pages with different protection are reported
  // separately. It stops at the first unreadable region or once the table's end, 0x10000 * 24 =
  // 1,572,864 bytes on, is reached.
  for (const uint8_t* next = nullptr; readableEnd < end && Readable(readableEnd, &next);) {
    readableEnd = next;
  }
  // The last region may reach beyond the table, so the count is capped. The division drops a
  // partial entry: 4096 readable bytes give 170 entries, not 170.67.
  const size_t entries = std::min<size_t>(
      kGdiTableEntries, static_cast<size_t>(readableEnd - reinterpret_cast<const uint8_t*>(table)) /
                            sizeof(GdiHandleEntry));
  uint64_t live = 0;
  for (size_t i = 0; i < entries; ++i) {
    if (table[i].type != 0) ++live;
  }
  return live;
}

// --- USER: the process's windows -------------------------------------------

bool OwnWindow(HWND window) {
  // Stays 0 if the window was destroyed in the meantime, which matches no process id of ours.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// count is the address of the caller's counter. That works because the enumeration finishes before
// the function that owns the counter returns; TRUE keeps it going.
BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<uint64_t*>(count);
  return TRUE;
}

uint64_t WindowAndDescendants(HWND window) {
  // Starts at 1 for the window itself. EnumChildWindows visits grandchildren as well, so no
  // recursion is needed: a dialog with three buttons gives 4.
  uint64_t count = 1;
  EnumChildWindows(window, &CountChild, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Only the top-level window's owner is checked; its descendants are counted along with it.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
  if (OwnWindow(window)) *reinterpret_cast<uint64_t*>(count) += WindowAndDescendants(window);
  return TRUE;
}

uint64_t CountWindows() {
  uint64_t count = 0;
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
  // Message-only windows are not top-level windows: EnumWindows skips them.
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    // Each message-only window is found by passing the previous one as the place to continue
    // after.
    if (OwnWindow(window)) count += WindowAndDescendants(window);
  }
  return count;
}

// --- Handles: the system's handle list --------------------------------------

constexpr ULONG kSystemHandleInformation = 16;
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr NTSTATUS kStatusInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
constexpr size_t kFirstHandleBuffer = 1 << 20;
constexpr int kHandleListAttempts = 8;  // the list grows between calls

// Must match the system's layout field by field, because the buffer is read through this type.
// Pointer-sized members make an entry 40 bytes in a 64-bit process and 28 in a 32-bit one.
struct ExtendedHandleEntry {
  void* object;
  ULONG_PTR processId;
  ULONG_PTR handle;
  ULONG grantedAccess;
  USHORT creatorBackTraceIndex;
  USHORT objectTypeIndex;
  ULONG attributes;
  ULONG reserved;
};
// entries is declared with one element but runs on for count elements in the buffer. Use it only
// through a pointer into that buffer, never as a copy.
struct ExtendedHandleList {
  ULONG_PTR count;
  ULONG_PTR reserved;
  ExtendedHandleEntry entries[1];
};
// The older list names the process by its id's low 16 bits only.
struct ShortHandleEntry {
  USHORT processId;
  USHORT creatorBackTraceIndex;
  UCHAR objectTypeIndex;
  UCHAR attributes;
  USHORT handle;
  void* object;
  ULONG grantedAccess;
};
// In a 64-bit process the entries start at offset 8, not 4, because each holds a pointer; offsetof
// takes care of that below.
struct ShortHandleList {
  ULONG count;
  ShortHandleEntry entries[1];
};

using QuerySystemInformation = NTSTATUS(NTAPI*)(ULONG, void*, ULONG, ULONG*);

// The handle list of this information class, or empty when it cannot be read.
std::vector<uint8_t> HandleList(QuerySystemInformation query, ULONG informationClass) {
  std::vector<uint8_t> buffer(kFirstHandleBuffer);
  for (int attempt = 0; attempt < kHandleListAttempts; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status =
        query(informationClass, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == kStatusInfoLengthMismatch) {
      // Takes the larger of double the size and the reported need plus a quarter, to leave room
      // for handles opened before the next try. From 1,048,576 bytes with 4,000,000 needed, the
      // next buffer has 5,000,000; if no need is reported, it simply doubles.
      buffer.resize(std::max<size_t>(buffer.size() * 2, needed + needed / 4));
      continue;
    }
    if (status < 0) break;
    // The buffer keeps its full size; the count at its start tells how much of it is filled.
    return buffer;
  }
  return {};
}

uint64_t CountSystemHandles(std::string* source) {
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  // A return without a list leaves source as the caller set it, which is how Handles comes to
  // report "none".
  if (!query) return 0;
  const DWORD self = GetCurrentProcessId();
  std::vector<uint8_t> buffer = HandleList(query, kSystemExtendedHandleInformation);
  if (!buffer.empty()) {
    const auto* list = reinterpret_cast<const ExtendedHandleList*>(buffer.data());
    // Caps the loop so that count can never lead past the buffer. In a 64-bit process 1 MiB has
    // room for (1,048,576 - 16) / 40 = 26,214 entries.
    const size_t room =
        (buffer.size() - offsetof(ExtendedHandleList, entries)) / sizeof(ExtendedHandleEntry);
    uint64_t count = 0;
    for (size_t i = 0; i < list->count && i < room; ++i) {
      if (list->entries[i].processId == self) ++count;
    }
    if (source) *source = "system handle list (extended)";
    // Once the extended list has been read its count stands, even at 0; the short list is tried
    // only when the extended one cannot be read.
    return count;
  }
  buffer = HandleList(query, kSystemHandleInformation);
  if (buffer.empty()) return 0;
  const auto* list = reinterpret_cast<const ShortHandleList*>(buffer.data());
  const size_t room =
      (buffer.size() - offsetof(ShortHandleList, entries)) / sizeof(ShortHandleEntry);
  uint64_t count = 0;
  for (size_t i = 0; i < list->count && i < room; ++i) {
    // The id is cut to 16 bits to match the entry: 70000 is compared as 4464.
    if (list->entries[i].processId == static_cast<USHORT>(self)) ++count;
  }
  if (source) *source = "system handle list";
  return count;
}

// --- Private bytes: the committed private regions ---------------------------

uint64_t CommittedPrivateBytes() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const auto* address = static_cast<const uint8_t*>(system.lpMinimumApplicationAddress);
  const auto* last = static_cast<const uint8_t*>(system.lpMaximumApplicationAddress);
  uint64_t bytes = 0;
  while (address < last) {
    MEMORY_BASIC_INFORMATION region{};
    // A region of size 0 would leave address where it is and the loop would never end.
    if (!VirtualQuery(address, &region, sizeof(region)) || region.RegionSize == 0) break;
    // Mapped files and images have other types, and reserved space is not committed, so neither
    // adds to the sum.
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
    address = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
  }
  return bytes;
}

// --- Printing ----------------------------------------------------------------

constexpr uint64_t kBytesPerKiB = 1024;
constexpr int kCountWidth = 8;
constexpr int kKiBWidth = 12;

// Header, Row and Growth all print through here, which keeps their columns aligned. Each text is
// right-aligned, three of 8 characters and one of 12, giving 39 with the spaces; a longer text
// widens its column instead of being cut, up to the 127 characters the line can hold.
std::string Columns(const std::string& gdi, const std::string& user, const std::string& handles,
                    const std::string& kib) {
  char line[128];
  std::snprintf(line, sizeof(line), "%*s %*s %*s %*s", kCountWidth, gdi.c_str(), kCountWidth,
                user.c_str(), kCountWidth, handles.c_str(), kKiBWidth, kib.c_str());
  return line;
}

// Converts to signed before subtracting, so that a drop does not wrap around: 10 to 7 gives "-3".
// Only a rise needs its sign added.
std::string Signed(uint64_t from, uint64_t to) {
  const int64_t change = static_cast<int64_t>(to) - static_cast<int64_t>(from);
  return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

}  // namespace

uint64_t ProcessCounters::GdiObjects(std::string* source) {
  // A 0 is taken as no answer, so a process that really has no GDI objects goes on to the table as
  // well.
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) {
    if (source) *source = "GetGuiResources";
    return count;
  }
  if (source) *source = "GDI handle table";
  return CountGdiTableEntries();
}

uint64_t ProcessCounters::UserObjects(std::string* source) {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) {
    if (source) *source = "GetGuiResources";
    return count;
  }
  // This fallback sees windows but no menus, cursors or other USER objects. Compare two snapshots
  // only when their sources agree.
  if (source) *source = "windows";
  return CountWindows();
}

uint64_t ProcessCounters::Handles(std::string* source) {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count) {
    if (source) *source = "GetProcessHandleCount";
    return count;
  }
  // Set first as the answer for failure; CountSystemHandles overwrites it when it reads a list.
  if (source) *source = "none";
  return CountSystemHandles(source);
}

uint64_t ProcessCounters::PrivateBytes(std::string* source) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  // The call takes the base structure's pointer type, so the size is what tells it that the longer
  // structure with PrivateUsage was passed.
  memory.cb = sizeof(memory);
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof(memory)) &&
      memory.PrivateUsage) {
    if (source) *source = "GetProcessMemoryInfo";
    return memory.PrivateUsage;
  }
  if (source) *source = "committed private regions";
  return CommittedPrivateBytes();
}

// The figures are read one after another, not at one instant, so other threads can change a later
// one while an earlier one is being taken.
ProcessCounters::Snapshot ProcessCounters::Take(Sources* sources) {
  Snapshot snapshot;
  snapshot.gdiObjects = GdiObjects(sources ? &sources->gdi : nullptr);
  snapshot.userObjects = UserObjects(sources ? &sources->user : nullptr);
  snapshot.handles = Handles(sources ? &sources->handles : nullptr);
  snapshot.privateBytes = PrivateBytes(sources ? &sources->privateBytes : nullptr);
  return snapshot;
}

std::string ProcessCounters::Header() { return Columns("GDI", "USER", "handles", "private KiB"); }

std::string ProcessCounters::Row(const Snapshot& snapshot) {
  return Columns(std::to_string(snapshot.gdiObjects), std::to_string(snapshot.userObjects),
                 std::to_string(snapshot.handles),
                 std::to_string(snapshot.privateBytes / kBytesPerKiB));
}

std::string ProcessCounters::Growth(const Snapshot& from, const Snapshot& to) {
  return Columns(Signed(from.gdiObjects, to.gdiObjects), Signed(from.userObjects, to.userObjects),
                 Signed(from.handles, to.handles),
                 Signed(from.privateBytes / kBytesPerKiB, to.privateBytes / kBytesPerKiB));
}

}  // namespace tandrel::host
