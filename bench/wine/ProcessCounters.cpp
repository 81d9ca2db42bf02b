// Counting this process's GDI objects, USER objects, handles and private
// bytes, with a way that works under Wine 8 for each.
#include "bench/wine/ProcessCounters.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace tandrel::bench {
namespace {

// --- GDI: the process's GDI handle table -----------------------------------

// One entry of the GDI handle table (the same layout for 32-bit and 64-bit
// processes). Type is 0 in a free entry.
struct GdiHandleEntry {
  uint64_t object;
  uint32_t owner;
  uint16_t unique;
  uint8_t type;
  uint8_t flags;
  uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24, "the GDI handle table's entry layout");
constexpr size_t kGdiTableEntries = 0x10000;  // one per 16-bit handle index
constexpr uintptr_t kHandleIndexMask = 0xFFFF;

// Where the table's address is kept. A process's own PEB has it at its
// pointer size's place. A 32-bit process under Wine's WoW64 has it only in
// the 64-bit PEB (its own PEB's field stays null): the 32-bit TEB's
// GdiBatchCount holds the 64-bit TEB's address, whose Peb field leads
// there, which is how Wine's 32-bit gdi32 finds the table itself.
constexpr size_t kPeb32GdiTableOffset = 0x94;
constexpr size_t kPeb64GdiTableOffset = 0xF8;
constexpr size_t kPebGdiTableOffset =
    sizeof(void*) == 8 ? kPeb64GdiTableOffset : kPeb32GdiTableOffset;
constexpr size_t kTeb32GdiBatchCountOffset = 0xF70;
constexpr size_t kTeb64PebOffset = 0x60;

// Whether the region at address can be read: committed, readable, no guard.
bool Readable(const void* address, const uint8_t** regionEnd) {
  MEMORY_BASIC_INFORMATION region{};
  if (!VirtualQuery(address, &region, sizeof(region))) return false;
  *regionEnd = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
  const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_EXECUTE_READ |
                         PAGE_EXECUTE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_WRITECOPY;
  return region.State == MEM_COMMIT && (region.Protect & readable) &&
         !(region.Protect & PAGE_GUARD);
}

// How many of the bytes from start on, up to size, can be read in one run.
size_t ReadableBytes(const uint8_t* start, size_t size) {
  const uint8_t* readableEnd = start;
  for (const uint8_t* next = nullptr; readableEnd < start + size && Readable(readableEnd, &next);) {
    readableEnd = next;
  }
  return std::min<size_t>(size, static_cast<size_t>(readableEnd - start));
}

// The value at address, if it is an address of this process and readable.
template <typename Value>
std::optional<Value> ReadAt(uint64_t address) {
  if (!address || address > UINTPTR_MAX - sizeof(Value)) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
  if (ReadableBytes(bytes, sizeof(Value)) < sizeof(Value)) return std::nullopt;
  Value value;
  std::memcpy(&value, bytes, sizeof(Value));
  return value;
}

// The GDI handle table and how many of its entries can be read, or none.
struct GdiTable {
  const GdiHandleEntry* entries = nullptr;
  size_t readable = 0;
};

// The table at address, if it is this process's: readable, and holding the
// stock white brush at its handle's index (any GDI table holds the stock
// objects, and a wrong pointer almost surely does not).
std::optional<GdiTable> TableAt(uint64_t address) {
  if (!address || address > UINTPTR_MAX - kGdiTableEntries * sizeof(GdiHandleEntry)) {
    return std::nullopt;
  }
  GdiTable table;
  table.entries = reinterpret_cast<const GdiHandleEntry*>(static_cast<uintptr_t>(address));
  table.readable = ReadableBytes(reinterpret_cast<const uint8_t*>(table.entries),
                                 kGdiTableEntries * sizeof(GdiHandleEntry)) /
                   sizeof(GdiHandleEntry);
  const size_t stock = reinterpret_cast<uintptr_t>(GetStockObject(WHITE_BRUSH)) & kHandleIndexMask;
  if (stock >= table.readable || table.entries[stock].type == 0) return std::nullopt;
  return table;
}

// The table through the process's own PEB.
std::optional<GdiTable> TableFromPeb() {
  PROCESS_BASIC_INFORMATION basic{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof(basic),
                                nullptr) < 0 ||
      !basic.PebBaseAddress) {
    return std::nullopt;
  }
  const auto peb = reinterpret_cast<uintptr_t>(basic.PebBaseAddress);
  const std::optional<uintptr_t> address = ReadAt<uintptr_t>(peb + kPebGdiTableOffset);
  return address ? TableAt(*address) : std::nullopt;
}

// What NtQueryInformationThread answers for ThreadBasicInformation.
struct ThreadBasics {
  NTSTATUS exitStatus;
  void* tebBaseAddress;
  CLIENT_ID clientId;
  ULONG_PTR affinityMask;
  LONG priority;
  LONG basePriority;
};

// The table through the 64-bit PEB of a 32-bit process under Wine's WoW64.
// On Windows the 32-bit TEB's GdiBatchCount is a small count, which leads
// to no readable TEB, or to none that holds a table.
std::optional<GdiTable> TableFromWow64Peb() {
  if (sizeof(void*) != 4) return std::nullopt;
  // The TEB's address (NtCurrentTeb reads it through fs, which g++ takes
  // for an access out of bounds).
  ThreadBasics thread{};
  if (NtQueryInformationThread(GetCurrentThread(), ThreadBasicInformation, &thread, sizeof(thread),
                               nullptr) < 0 ||
      !thread.tebBaseAddress) {
    return std::nullopt;
  }
  const auto teb = reinterpret_cast<uintptr_t>(thread.tebBaseAddress);
  const std::optional<uint32_t> teb64 = ReadAt<uint32_t>(teb + kTeb32GdiBatchCountOffset);
  if (!teb64) return std::nullopt;
  const std::optional<uint64_t> peb64 = ReadAt<uint64_t>(uint64_t{*teb64} + kTeb64PebOffset);
  if (!peb64) return std::nullopt;
  const std::optional<uint64_t> address = ReadAt<uint64_t>(*peb64 + kPeb64GdiTableOffset);
  return address ? TableAt(*address) : std::nullopt;
}

// The live entries of the process's table, or none when no table is found.
std::optional<uint64_t> CountGdiTableEntries(std::string* source) {
  std::optional<GdiTable> table = TableFromPeb();
  if (table) {
    if (source) *source = "GDI handle table";
  } else if ((table = TableFromWow64Peb())) {
    if (source) *source = "GDI handle table (through the 64-bit PEB)";
  } else {
    if (source) *source = "none (GetGuiResources answers 0 and no GDI handle table is found)";
    return std::nullopt;
  }
  uint64_t live = 0;
  for (size_t i = 0; i < table->readable; ++i) {
    if (table->entries[i].type != 0) ++live;
  }
  return live;
}

// --- USER: the process's windows -------------------------------------------

bool OwnWindow(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<uint64_t*>(count);
  return TRUE;
}

uint64_t WindowAndDescendants(HWND window) {
  uint64_t count = 1;
  EnumChildWindows(window, &CountChild, reinterpret_cast<LPARAM>(&count));
  return count;
}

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
      buffer.resize(std::max<size_t>(buffer.size() * 2, needed + needed / 4));
      continue;
    }
    if (status < 0) break;
    return buffer;
  }
  return {};
}

// The entries of the system handle list owned by this process, or none when
// no list can be read.
std::optional<uint64_t> CountSystemHandles(std::string* source) {
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return std::nullopt;
  const DWORD self = GetCurrentProcessId();
  std::vector<uint8_t> buffer = HandleList(query, kSystemExtendedHandleInformation);
  if (!buffer.empty()) {
    const auto* list = reinterpret_cast<const ExtendedHandleList*>(buffer.data());
    const size_t room =
        (buffer.size() - offsetof(ExtendedHandleList, entries)) / sizeof(ExtendedHandleEntry);
    uint64_t count = 0;
    for (size_t i = 0; i < list->count && i < room; ++i) {
      if (list->entries[i].processId == self) ++count;
    }
    if (source) *source = "system handle list (extended)";
    return count;
  }
  buffer = HandleList(query, kSystemHandleInformation);
  if (buffer.empty()) return std::nullopt;
  const auto* list = reinterpret_cast<const ShortHandleList*>(buffer.data());
  const size_t room =
      (buffer.size() - offsetof(ShortHandleList, entries)) / sizeof(ShortHandleEntry);
  uint64_t count = 0;
  for (size_t i = 0; i < list->count && i < room; ++i) {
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
    if (!VirtualQuery(address, &region, sizeof(region)) || region.RegionSize == 0) break;
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
    address = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
  }
  return bytes;
}

// --- Printing ----------------------------------------------------------------

constexpr uint64_t kBytesPerKiB = 1024;
constexpr int kCountWidth = 8;
constexpr int kKiBWidth = 12;
constexpr char kUnreadable[] = "n/a";

std::string Columns(const std::string& gdi, const std::string& user, const std::string& handles,
                    const std::string& kib) {
  char line[128];
  std::snprintf(line, sizeof(line), "%*s %*s %*s %*s", kCountWidth, gdi.c_str(), kCountWidth,
                user.c_str(), kCountWidth, handles.c_str(), kKiBWidth, kib.c_str());
  return line;
}

std::optional<uint64_t> KiB(const ProcessCounters::Figure& bytes) {
  if (!bytes) return std::nullopt;
  return *bytes / kBytesPerKiB;
}

std::string Plain(const ProcessCounters::Figure& figure) {
  return figure ? std::to_string(*figure) : kUnreadable;
}

std::string Signed(const ProcessCounters::Figure& from, const ProcessCounters::Figure& to) {
  if (!from || !to) return kUnreadable;
  const int64_t change = static_cast<int64_t>(*to) - static_cast<int64_t>(*from);
  return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

}  // namespace

ProcessCounters::Figure ProcessCounters::GdiObjects(std::string* source) {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) {
    if (source) *source = "GetGuiResources";
    return count;
  }
  return CountGdiTableEntries(source);
}

ProcessCounters::Figure ProcessCounters::UserObjects(std::string* source) {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) {
    if (source) *source = "GetGuiResources";
    return count;
  }
  if (source) *source = "windows";
  return CountWindows();
}

ProcessCounters::Figure ProcessCounters::Handles(std::string* source) {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count) {
    if (source) *source = "GetProcessHandleCount";
    return count;
  }
  if (source) *source = "none (GetProcessHandleCount answers 0 and no handle list can be read)";
  return CountSystemHandles(source);
}

ProcessCounters::Figure ProcessCounters::PrivateBytes(std::string* source) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof(memory)) &&
      memory.PrivateUsage) {
    if (source) *source = "GetProcessMemoryInfo";
    return memory.PrivateUsage;
  }
  // A running process always has committed private memory (its stacks).
  if (const uint64_t bytes = CommittedPrivateBytes()) {
    if (source) *source = "committed private regions";
    return bytes;
  }
  if (source) *source = "none (no committed private region found)";
  return std::nullopt;
}

ProcessCounters::Snapshot ProcessCounters::Take(Sources* sources) {
  Snapshot snapshot;
  snapshot.gdiObjects = GdiObjects(sources ? &sources->gdi : nullptr);
  snapshot.userObjects = UserObjects(sources ? &sources->user : nullptr);
  snapshot.handles = Handles(sources ? &sources->handles : nullptr);
  snapshot.privateBytes = PrivateBytes(sources ? &sources->privateBytes : nullptr);
  return snapshot;
}

std::string ProcessCounters::Unreadable(const Snapshot& snapshot) {
  std::string names;
  const auto note = [&](const Figure& figure, const char* name) {
    if (figure) return;
    if (!names.empty()) names += ", ";
    names += name;
  };
  note(snapshot.gdiObjects, "GDI");
  note(snapshot.userObjects, "USER");
  note(snapshot.handles, "handles");
  note(snapshot.privateBytes, "private bytes");
  return names;
}

std::string ProcessCounters::Header() { return Columns("GDI", "USER", "handles", "private KiB"); }

std::string ProcessCounters::Row(const Snapshot& snapshot) {
  return Columns(Plain(snapshot.gdiObjects), Plain(snapshot.userObjects), Plain(snapshot.handles),
                 Plain(KiB(snapshot.privateBytes)));
}

std::string ProcessCounters::Growth(const Snapshot& from, const Snapshot& to) {
  return Columns(Signed(from.gdiObjects, to.gdiObjects), Signed(from.userObjects, to.userObjects),
                 Signed(from.handles, to.handles),
                 Signed(KiB(from.privateBytes), KiB(to.privateBytes)));
}

}  // namespace tandrel::bench
