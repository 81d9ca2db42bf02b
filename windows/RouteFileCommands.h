// The route-file commands of the configuration window: "Save" and "Load" with
// their dialogs (starting in the folder given, the host project's), reading a
// whole file, and writing a file so that it holds either its old content or
// the whole new one. Paths may be as long as Windows allows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::ui {

// Asks for a file and saves routes to it; says "Settings saved", or that and
// why the routes were not saved. A cancelled dialog does nothing.
// Where the dialogs start and what they offer: both share the file name
// chosen last in either, as one dialog object would.
struct RouteFileDialog {
  std::u16string startFolder;  // may be empty: the dialog opens where Windows chooses
  std::wstring& fileName;      // offered, and replaced by the user's choice
};

void SaveRoutes(HWND owner, const std::vector<RouteEntry>& routes, const RouteFileDialog& dialog);

// Asks for a file and reads all its routes. A file that cannot be read or
// does not read completely is refused with a message naming the line and
// what is wrong; a cancelled dialog says nothing. Either way: no routes.
std::optional<std::vector<RouteEntry>> LoadRoutes(HWND owner, const RouteFileDialog& dialog);

enum class FileDialog { Load, Save };

// Shows the open or save dialog ("Load Tandrel ..." / "Save Tandrel ...",
// the one filter for *.dmxChannelTandrel). Returns false when the user
// cancels (or the dialog fails).
bool AskForRouteFile(HWND owner, FileDialog kind, const RouteFileDialog& dialog,
                     std::wstring& path);

// The system's text for a Win32 error code, without its final full stop.
std::wstring SystemMessage(DWORD error);

// The whole content of a file; on failure, a sentence saying why.
bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& why);

// Writes bytes to a new file in path's folder, flushes it, then puts it in
// place of path in one step. On any failure the previous file stays as it
// was, the new one is removed, and why says what failed.
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes, std::wstring& why);

}  // namespace tandrel::ui
