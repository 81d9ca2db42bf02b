// The Windows side of route files: the open and save dialogs (starting in the
// host project's folder), reading a whole file, and replacing a file only
// once its new content is completely written.
#pragma once

#include <windows.h>

#include <string>

namespace tandrel::ui {

enum class FileDialog { Load, Save };

// The host project's folder: BaseFilename without as many characters at its
// end as name has. Empty when the host has no project (name longer than
// BaseFilename, or either cannot be read): the dialog then opens without one.
std::wstring ProjectFolder();

// Shows the open or save dialog ("Load Tandrel ..." / "Save Tandrel ...",
// the one filter for *.dmxChannelTandrel), offering the file name chosen last
// in either. Returns false when the user cancels (or the dialog fails).
bool AskForRouteFile(HWND owner, FileDialog kind, std::wstring& path);

// The whole content of a file; on failure, a sentence saying why.
bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& why);

// Writes bytes to a new file in path's folder, flushes it, then puts it in
// place of path in one step. On any failure the previous file stays as it
// was, the new one is removed, and why says what failed.
bool ReplaceFile(const std::wstring& path, const std::string& bytes, std::wstring& why);

}  // namespace tandrel::ui
