// Windows' path rule on a module's imported file functions.
#include "tests/wine/plugin/WindowsPathRules.h"

#include <array>
#include <cstring>
#include <cwchar>

namespace tandrel::testing {
namespace {

int refused = 0;

// Whether Windows refuses path: no "\\?\" or "\\.\" prefix and, made
// absolute, MAX_PATH characters or more.
bool TooLong(const wchar_t* path) {
  if (!path || std::wcsncmp(path, L"\\\\?\\", 4) == 0 || std::wcsncmp(path, L"\\\\.\\", 4) == 0) {
    return false;
  }
  const DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);  // counts the final null
  if (needed <= MAX_PATH) return false;
  ++refused;
  SetLastError(ERROR_PATH_NOT_FOUND);
  return true;
}

decltype(&CreateFileW) createFile;
decltype(&GetFileAttributesW) getAttributes;
decltype(&GetFileAttributesExW) getAttributesEx;
decltype(&SetFileAttributesW) setAttributes;
decltype(&DeleteFileW) deleteFile;
decltype(&MoveFileExW) moveFile;
decltype(&FindFirstFileW) findFirst;

HANDLE WINAPI RuledCreateFile(LPCWSTR path, DWORD access, DWORD share,
                              LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                              HANDLE templateFile) {
  if (TooLong(path)) return INVALID_HANDLE_VALUE;
  return createFile(path, access, share, security, disposition, flags, templateFile);
}
DWORD WINAPI RuledGetAttributes(LPCWSTR path) {
  return TooLong(path) ? INVALID_FILE_ATTRIBUTES : getAttributes(path);
}
BOOL WINAPI RuledGetAttributesEx(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  return TooLong(path) ? FALSE : getAttributesEx(path, level, info);
}
BOOL WINAPI RuledSetAttributes(LPCWSTR path, DWORD attributes) {
  return TooLong(path) ? FALSE : setAttributes(path, attributes);
}
BOOL WINAPI RuledDeleteFile(LPCWSTR path) { return TooLong(path) ? FALSE : deleteFile(path); }
BOOL WINAPI RuledMoveFile(LPCWSTR from, LPCWSTR to, DWORD flags) {
  return TooLong(from) || TooLong(to) ? FALSE : moveFile(from, to, flags);
}
HANDLE WINAPI RuledFindFirst(LPCWSTR path, LPWIN32_FIND_DATAW found) {
  return TooLong(path) ? INVALID_HANDLE_VALUE : findFirst(path, found);
}

// An imported function, where its original goes, and what replaces it.
struct Rule {
  const char* name;
  void** original;
  void* ruled;
};

template <class Function>
Rule MakeRule(const char* name, Function*& original, Function* ruled) {
  return {name, reinterpret_cast<void**>(&original), reinterpret_cast<void*>(ruled)};
}

std::array<Rule, 7> Rules() {
  return {MakeRule("CreateFileW", createFile, &RuledCreateFile),
          MakeRule("GetFileAttributesW", getAttributes, &RuledGetAttributes),
          MakeRule("GetFileAttributesExW", getAttributesEx, &RuledGetAttributesEx),
          MakeRule("SetFileAttributesW", setAttributes, &RuledSetAttributes),
          MakeRule("DeleteFileW", deleteFile, &RuledDeleteFile),
          MakeRule("MoveFileExW", moveFile, &RuledMoveFile),
          MakeRule("FindFirstFileW", findFirst, &RuledFindFirst)};
}

void Write(void** slot, void* value) {
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection)) return;
  *slot = value;
  VirtualProtect(slot, sizeof(void*), protection, &protection);
}

// Calls visit(rule, slot) for each import slot of module that a rule names.
template <class Visit>
int ForEachSlot(HMODULE module, Visit visit) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return 0;
  int count = 0;
  const std::array<Rule, 7> rules = Rules();
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name != 0; ++library) {
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + (library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      for (const Rule& rule : rules) {
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), rule.name) == 0) {
          visit(rule, reinterpret_cast<void**>(&slots->u1.Function));
          ++count;
        }
      }
    }
  }
  return count;
}

}  // namespace

WindowsPathRules::WindowsPathRules(HMODULE module) : module_(module) {
  if (!module_) return;
  refused = 0;
  patched_ = ForEachSlot(module_, [](const Rule& rule, void** slot) {
    *rule.original = *slot;
    Write(slot, rule.ruled);
  });
}

WindowsPathRules::~WindowsPathRules() {
  if (patched_ == 0) return;
  ForEachSlot(module_, [](const Rule& rule, void** slot) { Write(slot, *rule.original); });
}

int WindowsPathRules::Refused() { return refused; }

}  // namespace tandrel::testing
