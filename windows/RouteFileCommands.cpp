// Route-file dialogs, and "Save" and "Load" through them.
#include "windows/RouteFileCommands.h"

#include <commdlg.h>

#include "config/ProjectRouteFile.h"
#include "config/RouteFileStore.h"
#include "text/Message.h"
#include "win32/WideText.h"
#include "windows/AnsiCodec.h"
#include "windows/UserMessage.h"
#include "windows/WindowsFilePort.h"

namespace tandrel::ui {
namespace {

constexpr DWORD kPathCapacity = 32768;  // the longest path Windows knows

std::u16string Utf16(const std::wstring& text) { return std::u16string(win32::Utf16(text)); }

// The dialogs' one filter: its name, then the route files' pattern, each
// ending with a null character (and the whole with one more).
std::u16string RouteFileFilter() {
  std::u16string filter =
      text::Format(TextId::RouteFileFilter, {{u"extension", config::kRouteFileExtension}});
  filter.push_back(u'\0');
  filter.append(u"*").append(config::kRouteFileExtension).push_back(u'\0');
  return filter;
}

}  // namespace

bool AskForRouteFile(HWND owner, FileDialog kind, const RouteFileDialog& dialog,
                     std::wstring& path) {
  std::wstring buffer = dialog.fileName;
  buffer.resize(kPathCapacity, L'\0');
  const std::wstring folder(win32::Wide(std::u16string_view(dialog.startFolder)));
  OPENFILENAMEW box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = owner;
  const std::u16string filter = RouteFileFilter();
  box.lpstrFilter = Wide(filter);
  box.nFilterIndex = 1;
  box.lpstrFile = buffer.data();
  box.nMaxFile = kPathCapacity;
  box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  box.lpstrTitle =
      ShownText(kind == FileDialog::Load ? TextId::LoadDialogTitle : TextId::SaveDialogTitle);
  // No overwrite question of the dialog's own (SaveRoutes asks in the
  // plug-in's words), no must-exist check, no default extension; and the
  // host's current folder stays as it is.
  box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = kind == FileDialog::Load ? GetOpenFileNameW(&box) : GetSaveFileNameW(&box);
  if (!chosen) return false;
  path.assign(buffer.c_str());
  return !path.empty();
}

void SaveRoutes(HWND owner, const std::vector<RouteEntry>& routes, const RouteFileDialog& dialog) {
  std::wstring path;
  if (!AskForRouteFile(owner, FileDialog::Save, dialog, path)) return;
  WindowsFilePort files;
  const config::SaveAnswer answer = config::SaveRoutesAsking(
      files, Utf16(path), routes, AnsiCodec(),
      [owner](const std::u16string& question) { return AskUser(owner, question); });
  if (answer.saved) dialog.fileName = path;
  if (!answer.message.empty()) ShowUserMessage(owner, answer.message);
}

std::optional<std::vector<RouteEntry>> LoadRoutes(HWND owner, const RouteFileDialog& dialog) {
  std::wstring path;
  if (!AskForRouteFile(owner, FileDialog::Load, dialog, path)) return std::nullopt;
  WindowsFilePort files;
  config::LoadedRoutes loaded = config::LoadRoutes(files, Utf16(path), AnsiCodec());
  if (!loaded.routes) {
    ShowUserMessage(owner, loaded.message);
  } else {
    dialog.fileName = path;
  }
  return std::move(loaded.routes);
}

}  // namespace tandrel::ui
