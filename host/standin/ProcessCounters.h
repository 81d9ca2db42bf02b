// ProcessCounters: what this process holds of the system's objects (GDI
// objects, USER objects, kernel handles, private bytes), taken as one
// snapshot and printed as a row, for a soak that looks for growth.
//
// Each figure comes from the documented call where it answers (on Windows)
// and otherwise from a count that Wine 8 does keep, since there
// GetGuiResources, GetProcessHandleCount and GetProcessMemoryInfo answer 0:
//   GDI      GetGuiResources(GR_GDIOBJECTS), else the live entries of the
//            process's GDI handle table (the PEB's GdiSharedHandleTable;
//            Wine keeps one table per process and clears an entry's type
//            when the object is deleted)
//   USER     GetGuiResources(GR_USEROBJECTS), else the windows of the
//            process: top-level ones (EnumWindows), their descendants
//            (EnumChildWindows) and message-only windows
//   handles  GetProcessHandleCount, else the entries of the system handle
//            list (NtQuerySystemInformation) owned by this process
//   private  PrivateUsage of GetProcessMemoryInfo, else the committed
//            MEM_PRIVATE regions of the address space (VirtualQuery)
// A figure that none of its ways can read stays 0 (the counters' Wine test
// fails on a 0), and a handle count without a list says "none". Checked
// here under Wine 8 with 64-bit programs; for 32-bit ones the PEB's field
// sits at its 32-bit place, where Debian's Wine 8 (a 32-bit Wine beside the
// 64-bit one) puts it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tandrel::host {

class ProcessCounters {
 public:
  struct Snapshot {
    uint64_t gdiObjects = 0;
    uint64_t userObjects = 0;
    uint64_t handles = 0;
    uint64_t privateBytes = 0;
  };

  // Where each figure was read from, e.g. "GDI: GDI handle table, ...".
  struct Sources {
    std::string gdi, user, handles, privateBytes;
  };

  // The four figures now, and where they came from.
  static Snapshot Take(Sources* sources = nullptr);

  // The columns of Row, aligned with it: "GDI USER handles private KiB".
  static std::string Header();
  // One snapshot as columns, private bytes in KiB.
  static std::string Row(const Snapshot& snapshot);
  // The change from one snapshot to a later one, as columns aligned with
  // Row, signed ("+12", "-3", "0"), private bytes in KiB.
  static std::string Growth(const Snapshot& from, const Snapshot& to);

  // The single counts, each with its fallback as described above.
  static uint64_t GdiObjects(std::string* source = nullptr);
  static uint64_t UserObjects(std::string* source = nullptr);
  static uint64_t Handles(std::string* source = nullptr);
  static uint64_t PrivateBytes(std::string* source = nullptr);
};

}  // namespace tandrel::host
