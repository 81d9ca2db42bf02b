// ProcessCounters: what this process holds of the system's objects (GDI
// objects, USER objects, kernel handles, private bytes), taken as one
// snapshot and printed as a row, for a soak that looks for growth.
//
// Each figure comes from the documented call where it answers (on Windows)
// and otherwise from a count that Wine 8 does keep, since there
// GetGuiResources, GetProcessHandleCount and GetProcessMemoryInfo answer 0:
//   GDI      GetGuiResources(GR_GDIOBJECTS), else the live entries of the
//            process's GDI handle table (Wine keeps one table per process
//            and clears an entry's type when the object is deleted), found
//            through the PEB's GdiSharedHandleTable or, in a 32-bit process
//            under Wine's WoW64, where that field stays null, through the
//            64-bit PEB, as Wine's 32-bit gdi32 finds it
//   USER     GetGuiResources(GR_USEROBJECTS), else the windows of the
//            process: top-level ones (EnumWindows), their descendants
//            (EnumChildWindows) and message-only windows
//   handles  GetProcessHandleCount, else the entries of the system handle
//            list (NtQuerySystemInformation) owned by this process
//   private  PrivateUsage of GetProcessMemoryInfo, else the committed
//            MEM_PRIVATE regions of the address space (VirtualQuery)
// A figure that none of its ways can read is empty, printed "n/a", and its
// source says "none (why)": it never passes for a figure that stays flat.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tandrel::bench {

class ProcessCounters {
 public:
  // One figure, empty when it could not be read.
  using Figure = std::optional<uint64_t>;

  struct Snapshot {
    Figure gdiObjects;
    Figure userObjects;
    Figure handles;
    Figure privateBytes;
  };

  // Where each figure was read from, e.g. "GDI: GDI handle table, ...".
  struct Sources {
    std::string gdi, user, handles, privateBytes;
  };

  // The four figures now, and where they came from.
  static Snapshot Take(Sources* sources = nullptr);

  // The figures of snapshot that could not be read, named and joined with
  // ", " ("GDI, handles"), or empty when all four were read.
  static std::string Unreadable(const Snapshot& snapshot);

  // The columns of Row, aligned with it: "GDI USER handles private KiB".
  static std::string Header();
  // One snapshot as columns, private bytes in KiB, "n/a" where a figure
  // could not be read.
  static std::string Row(const Snapshot& snapshot);
  // The change from one snapshot to a later one, as columns aligned with
  // Row, signed ("+12", "-3", "0"), private bytes in KiB, "n/a" where
  // either snapshot lacks the figure.
  static std::string Growth(const Snapshot& from, const Snapshot& to);

  // The single counts, each with its fallback as described above.
  static Figure GdiObjects(std::string* source = nullptr);
  static Figure UserObjects(std::string* source = nullptr);
  static Figure Handles(std::string* source = nullptr);
  static Figure PrivateBytes(std::string* source = nullptr);
};

}  // namespace tandrel::bench
