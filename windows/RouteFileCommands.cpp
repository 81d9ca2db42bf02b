// Route-file dialogs, and "Save" and "Load" through them.
#include "windows/RouteFileCommands.h"

#include <commdlg.h>

#include "config/RouteFileStore.h"
#include "win32/WideText.h"
#include "windows/AnsiCodec.h"
#include "windows/UserMessage.h"
#include "windows/WindowsFilePort.h"

namespace tandrel::ui {
namespace {

constexpr wchar_t kFilter[] = L"Tandrel (*.dmxChannelTandrel)\0*.dmxChannelTandrel\0";
constexpr DWORD kPathCapacity = 32768;  // the longest path Windows knows

std::u16string Utf16(const std::wstring& text) { return std::u16string(win32::Utf16(text)); }

}  // namespace

bool AskForRouteFile(HWND owner, FileDialog kind, const RouteFileDialog& dialog,
                     std::wstring& path) {
  std::wstring buffer = dialog.fileName;
  buffer.resize(kPathCapacity, L'\0');
  const std::wstring folder(win32::Wide(std::u16string_view(dialog.startFolder)));
  OPENFILENAMEW box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = owner;
  box.lpstrFilter = kFilter;
  box.nFilterIndex = 1;
  box.lpstrFile = buffer.data();
  box.nMaxFile = kPathCapacity;
  box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  box.lpstrTitle = kind == FileDialog::Load ? L"Load Tandrel ..." : L"Save Tandrel ...";
  // No overwrite question, no must-exist check, no default extension; and the
  // host's current folder stays as it is.
  box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = kind == FileDialog::Load ? GetOpenFileNameW(&box) : GetSaveFileNameW(&box);
  if (!chosen) return false;
  path.assign(buffer.c_str());
  dialog.fileName = path;
  return !path.empty();
}

void SaveRoutes(HWND owner, const std::vector<RouteEntry>& routes, const RouteFileDialog& dialog) {
  std::wstring path;
  if (!AskForRouteFile(owner, FileDialog::Save, dialog, path)) return;
  WindowsFilePort files;
  ShowUserMessage(owner, config::SaveRoutes(files, Utf16(path), routes, AnsiCodec()));
}

std::optional<std::vector<RouteEntry>> LoadRoutes(HWND owner, const RouteFileDialog& dialog) {
  std::wstring path;
  if (!AskForRouteFile(owner, FileDialog::Load, dialog, path)) return std::nullopt;
  WindowsFilePort files;
  config::LoadedRoutes loaded = config::LoadRoutes(files, Utf16(path), AnsiCodec());
  if (!loaded.routes) ShowUserMessage(owner, loaded.message);
  return std::move(loaded.routes);
}

}  // namespace tandrel::ui
