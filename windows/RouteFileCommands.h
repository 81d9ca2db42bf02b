// The route-file commands of the configuration window: "Save" and "Load" with
// their dialogs (starting in the folder given, the host project's). What is
// done with the file and what the user is told are decided in
// config/RouteFileStore.h; the file is reached through WindowsFilePort.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::ui {

// Where the dialogs start and what they offer: both offer the file last
// saved or loaded successfully in either, never one whose load was refused
// or whose save failed.
struct RouteFileDialog {
  std::u16string startFolder;  // may be empty: the dialog opens where Windows chooses
  std::wstring& fileName;      // offered; replaced by a file saved or loaded
};

// Asks for a file and saves routes to it, asking first (No the default)
// before it replaces a file that is there; says "Settings saved", or that
// and why the routes were not saved. A cancelled dialog, or No, does nothing.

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

}  // namespace tandrel::ui
