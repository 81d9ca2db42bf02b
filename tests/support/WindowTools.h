// WindowTools: plain Win32 helpers to drive the plug-in's windows from a
// test or the host program the way a user would: pump messages, find
// windows and controls, click buttons and check boxes, pick list lines.
// All of them work on windows of the calling process; the clicks go through
// the controls' own mouse handling, so a control only notifies its parent
// when a real click would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tandrel::test_support {

// Dispatches this thread's messages for the given time.
void PumpMessages(DWORD milliseconds);
// Dispatches messages until done() is true or the time is up; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMilliseconds);

enum class Visibility { Any, Visible, Hidden };

// Top-level windows of this process, in Z order.
std::vector<HWND> ProcessWindows(Visibility visibility = Visibility::Any);
// The first top-level window of this process with this exact caption.
HWND FindProcessWindow(const std::wstring& caption, Visibility visibility = Visibility::Any);

std::wstring WindowText(HWND window);
std::wstring WindowClass(HWND window);

// The first descendant of parent (depth first, creation order) whose text is
// text; an '&' marking a mnemonic in the control's text is ignored.
HWND FindChildByText(HWND parent, const std::wstring& text);
// The index-th (0-based) direct child of parent with this window class
// (case-insensitive, e.g. L"Button", L"ListBox"), counted in creation order.
HWND FindChildByClass(HWND parent, const std::wstring& className, int index = 0);

// Clicks a button, check box or option button (BM_CLICK): it changes state
// and notifies its parent as a mouse click does.
bool ClickButton(HWND button);
// BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
int CheckState(HWND button);
// Clicks a check box until it shows the wanted state; true when it does.
bool SetChecked(HWND button, bool checked);

int ListLineCount(HWND list);
std::wstring ListLineText(HWND list, int index);
// The selected line of a single-selection list box, or -1; of a list box of
// several selected lines, the one with the focus if it is selected, else
// the first selected.
int SelectedListLine(HWND list);
// Every selected line, ascending.
std::vector<int> SelectedListLines(HWND list);
// No line selected (as a program sets it, not a click).
void ClearListSelection(HWND list);
// Clicks line index with the mouse: selects it, and a list box with
// LBS_NOTIFY tells its parent (LBN_SELCHANGE). True when the line is selected.
bool SelectListLine(HWND list, int index);
// Double-clicks line index: selects it and, with LBS_NOTIFY, the parent gets
// LBN_SELCHANGE then LBN_DBLCLK. True when the line is selected.
bool DoubleClickListLine(HWND list, int index);
// Clicks line index with keys held (MK_SHIFT, MK_CONTROL): a list box of
// several selected lines extends or toggles its selection. True when clicked.
bool ClickListLineWith(HWND list, int index, WPARAM keys);
// Right-clicks line index (-1: below the last line), as the system delivers
// it: nothing reaches a list whose window is disabled (a message box of
// its window is up), and then false. A window's default handling turns the
// button's release into WM_CONTEXTMENU for the list's window.
bool RightClickListLine(HWND list, int index);

}  // namespace tandrel::test_support
