// The stand-in host's desk window (see DeskWindow.h).
#include "host/desk/DeskWindow.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "host/desk/logic/ChannelValueInput.h"
#include "host/desk/logic/DeskPlacement.h"
#include "host/standin/Text.h"
#include "mirror/Limits.h"

namespace tandrel::desk {
namespace {

using host::Utf8;
using host::Wide;

constexpr UINT_PTR kRepaintTimer = 1;
// Layout in pixels at 96 dpi, scaled to the screen's.
constexpr int kBaseDpi = 96;
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kListWidth = 180;
constexpr int kChannelColumnWidth = 70;
constexpr int kValueColumnWidth = 70;
constexpr int kRowHeight = 24;
constexpr int kSliderHeight = 30;
constexpr int kValueBoxWidth = 56;
constexpr int kSetWidth = 64;
constexpr int kButtonWidths[] = {88, 128, 72, 72};     // Configure, tool, Enable, Disable
constexpr int kProjectButtonWidths[] = {88, 128, 88};  // New, Open, Save project
constexpr int kMinClientWidth = 600;
constexpr int kMinClientHeight = 380;
constexpr int kStartClientHeight = 480;
constexpr int kValueBoxLimit = 16;  // characters a typed value may have
constexpr int kSliderPage = 16;     // PgUp/PgDn step
constexpr size_t kCellCharacters = 16;
constexpr int kLogColumnWidth = 1200;  // wider than any call line, scrolled sideways

int Scaled(int pixels) {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kBaseDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return value > 0 ? value : kBaseDpi;
  }();
  return MulDiv(pixels, dpi, kBaseDpi);
}

ChangeHighlights::Millis Now() { return static_cast<ChangeHighlights::Millis>(GetTickCount64()); }

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

DeskWindow::DeskWindow(host::StandInHost& host)
    : host_(host),
      channelCount_(std::clamp<long>(host.Services().MaxChannels(), 0, kMaxChannels)),
      highlights_(channelCount_) {
  // What the host holds now is the starting point, not a change.
  for (long channel = 1; channel <= channelCount_; ++channel) {
    highlights_.Expect(channel, host_.ChannelValue(channel));
  }
}

DeskWindow::~DeskWindow() { Destroy(); }

void DeskWindow::Destroy() {
  if (HWND window = window_) {
    window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    KillTimer(window, kRepaintTimer);
    DestroyWindow(window);
  }
}

HRESULT DeskWindow::Create() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (!GetClassInfoExW(instance, kClassName, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));      // IDI_APPLICATION
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return HRESULT_FROM_WIN32(GetLastError());
  }
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT frame{0, 0, Scaled(kMinClientWidth), Scaled(kStartClientHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, kCaption, style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, this);
  if (!window) return HRESULT_FROM_WIN32(GetLastError());
  if (FAILED(host_.ToolWindow(tool_))) tool_ = nullptr;  // a plug-in without a tool window
  PlaceBesideTool();
  if (!CreateControls()) {
    const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
    Destroy();
    return FAILED(hr) ? hr : E_FAIL;
  }
  RECT client;
  GetClientRect(window_, &client);
  Layout(client.right, client.bottom);
  SetTimer(window_, kRepaintTimer, kRepaintMilliseconds, nullptr);
  ShowWindow(window_, SW_SHOW);
  SelectChannel(1);
  SetFocus(list_);
  Refresh();
  return S_OK;
}

bool DeskWindow::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  auto add = [&](DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                 int id) {
    HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                   0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   instance, nullptr);
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  };
  // Creation order is the tab order.
  list_ = add(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
              WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
              kChannelList);
  add(0, L"Static", L"", SS_LEFT, kChannelLabel);
  slider_ = add(0, TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_HORZ | TBS_BOTTOM, kSlider);
  edit_ = add(WS_EX_CLIENTEDGE, L"Edit", L"", WS_TABSTOP | ES_AUTOHSCROLL, kValueEdit);
  add(0, L"Button", L"&Set", WS_TABSTOP | BS_DEFPUSHBUTTON, kSetButton);
  add(0, L"Button", L"&Configure", WS_TABSTOP | BS_PUSHBUTTON, kConfigureButton);
  toolButton_ = add(0, L"Button", kShowToolText, WS_TABSTOP | BS_PUSHBUTTON, kToolButton);
  add(0, L"Button", L"&Enable", WS_TABSTOP | BS_PUSHBUTTON, kEnableButton);
  add(0, L"Button", L"&Disable", WS_TABSTOP | BS_PUSHBUTTON, kDisableButton);
  add(0, L"Button", L"&New project", WS_TABSTOP | BS_PUSHBUTTON, kNewProjectButton);
  add(0, L"Button", L"&Open project...", WS_TABSTOP | BS_PUSHBUTTON, kOpenProjectButton);
  add(0, L"Button", L"Sa&ve project", WS_TABSTOP | BS_PUSHBUTTON, kSaveProjectButton);
  status_ = add(0, L"Static", L"", SS_LEFT | SS_ENDELLIPSIS, kStatus);
  // A virtual list rather than a text box: under a burst the pane changes on
  // every tick, and a multi-line text box re-measured its 500 lines in about
  // 80 ms a time under Wine (desk_bench: 9x slower reports), while the list
  // draws only the lines in view.
  logPane_ =
      add(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
          WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL, kLogPane);
  if (!list_ || !slider_ || !edit_ || !status_ || !logPane_ || !toolButton_) return false;

  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = LVCFMT_RIGHT;
  column.cx = Scaled(kChannelColumnWidth);
  column.pszText = const_cast<wchar_t*>(L"Channel");
  ListView_InsertColumn(list_, 0, &column);
  column.cx = Scaled(kValueColumnWidth);
  column.pszText = const_cast<wchar_t*>(L"Value");
  ListView_InsertColumn(list_, 1, &column);
  ListView_SetItemCountEx(list_, channelCount_, LVSICF_NOINVALIDATEALL);
  column.fmt = LVCFMT_LEFT;
  column.cx = Scaled(kLogColumnWidth);
  column.pszText = const_cast<wchar_t*>(L"Call");
  ListView_InsertColumn(logPane_, 0, &column);

  SendMessageW(slider_, TBM_SETRANGE, FALSE, MAKELPARAM(kDmxMin, kDmxMax));
  SendMessageW(slider_, TBM_SETPAGESIZE, 0, kSliderPage);
  SendMessageW(slider_, TBM_SETTICFREQ, kSliderPage, 0);
  SendMessageW(edit_, EM_LIMITTEXT, kValueBoxLimit, 0);
  return true;
}

void DeskWindow::PlaceBesideTool() {
  RECT desk{}, tool{};
  if (!GetWindowRect(window_, &desk)) return;
  if (!tool_ || !IsWindowVisible(tool_) || !GetWindowRect(tool_, &tool)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const auto rect = [](const RECT& r) { return ScreenRect{r.left, r.top, r.right, r.bottom}; };
  const ScreenRect placed = PlaceDesk(rect(desk), rect(tool), rect(monitor.rcWork), Scaled(kGap));
  if (placed.left != desk.left || placed.top != desk.top) {
    SetWindowPos(window_, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void DeskWindow::Layout(int width, int height) {
  if (!list_) return;
  const int margin = Scaled(kMargin), gap = Scaled(kGap), row = Scaled(kRowHeight);
  const int listWidth = Scaled(kListWidth);
  MoveWindow(list_, margin, margin, listWidth, std::max(height - 2 * margin, row), TRUE);
  const int left = margin + listWidth + margin;
  const int right = std::max(width - margin, left + row);
  int top = margin;
  MoveWindow(Control(kChannelLabel), left, top, right - left, row, TRUE);
  top += row;
  const int setLeft = right - Scaled(kSetWidth);
  const int boxLeft = setLeft - gap - Scaled(kValueBoxWidth);
  MoveWindow(slider_, left, top, std::max(boxLeft - gap - left, row), Scaled(kSliderHeight), TRUE);
  MoveWindow(edit_, boxLeft, top + gap / 2, Scaled(kValueBoxWidth), row, TRUE);
  MoveWindow(Control(kSetButton), setLeft, top + gap / 2, Scaled(kSetWidth), row, TRUE);
  top += Scaled(kSliderHeight) + gap;
  int x = left;
  const ControlId buttons[] = {kConfigureButton, kToolButton, kEnableButton, kDisableButton};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    MoveWindow(Control(buttons[i]), x, top, Scaled(kButtonWidths[i]), row, TRUE);
    x += Scaled(kButtonWidths[i]) + gap;
  }
  top += row + gap;
  x = left;
  const ControlId projectButtons[] = {kNewProjectButton, kOpenProjectButton, kSaveProjectButton};
  for (size_t i = 0; i < std::size(projectButtons); ++i) {
    MoveWindow(Control(projectButtons[i]), x, top, Scaled(kProjectButtonWidths[i]), row, TRUE);
    x += Scaled(kProjectButtonWidths[i]) + gap;
  }
  top += row + gap;
  MoveWindow(status_, left, top, right - left, row, TRUE);
  top += row;
  MoveWindow(logPane_, left, top, right - left, std::max(height - margin - top, row), TRUE);
}

void DeskWindow::RunLoop() {
  MSG message;
  while (window_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) break;  // WM_QUIT, or the queue failed
    if (TranslateDeskKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool DeskWindow::TranslateDeskKey(MSG& message) {
  if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
  return IsDialogMessageW(window_, &message) != FALSE;
}

HRESULT DeskWindow::SetChannel(long channel, long value) {
  // The desk's own change is no change to highlight; what the plug-in
  // mirrors from it is.
  highlights_.Expect(channel, value);
  long answer = 0;
  const HRESULT hr = host_.Report(channel, value, &answer);
  // The status line says so on the next tick: no text is made per report.
  lastReport_ = {channel, value, answer, hr};
  reportPending_ = true;
  return hr;
}

void DeskWindow::SelectChannel(long channel) {
  if (!list_ || channel < 1 || channel > channelCount_) return;
  const int item = static_cast<int>(channel - 1);
  ListView_SetItemState(list_, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list_, item, FALSE);
}

bool DeskWindow::IsHighlighted(long channel) const {
  return highlights_.IsHighlighted(channel, Now());
}

void DeskWindow::Refresh() {
  if (!window_) return;
  const auto now = Now();
  // Only the lines in view whose value or highlight changed are drawn again:
  // drawing the whole list took Wine about 9 ms.
  changedLines_.clear();
  for (long channel = 1; channel <= channelCount_; ++channel) {
    if (highlights_.Observe(channel, host_.ChannelValue(channel), now)) {
      changedLines_.push_back(channel);
    }
  }
  highlights_.Expire(now, &changedLines_);
  // The channels the desk set itself: no highlight, but their new values.
  highlights_.TakeSetByDesk(&changedLines_);
  const long top = ListView_GetTopIndex(list_) + 1;
  const long bottom = top + ListView_GetCountPerPage(list_);
  for (const long channel : changedLines_) {
    if (channel >= top && channel <= bottom) {
      ListView_RedrawItems(list_, static_cast<int>(channel - 1), static_cast<int>(channel - 1));
    }
  }
  ShowSelected(GetFocus() != edit_);
  const bool toolShown = tool_ && IsWindowVisible(tool_);
  const wchar_t* toolText = toolShown ? kHideToolText : kShowToolText;
  if (WindowTextOf(toolButton_) != toolText) SetWindowTextW(toolButton_, toolText);
  if (reportPending_) {
    const std::string report =
        "Report " + std::to_string(lastReport_.channel) + " = " + std::to_string(lastReport_.value);
    SetStatus(SUCCEEDED(lastReport_.hr)
                  ? report + ": MessageHandle = " + std::to_string(lastReport_.answer)
                  : report + " failed: " + host::HResultText(lastReport_.hr));
    reportPending_ = false;
  }
  if (statusChanged_) {
    SetWindowTextW(status_, Wide(statusText_).c_str());
    statusChanged_ = false;
  }
  TakeLog();
}

void DeskWindow::TakeLog() {
  host::CallLog& log = host_.Log();
  const auto& entries = log.Entries();
  if (entries.empty()) return;
  const size_t skip = logLines_.Skippable(entries.size());
  logLines_.NoteSkipped(skip);
  for (size_t i = skip; i < entries.size(); ++i)
    logLines_.Append(host::CallLog::Indented(entries[i]));
  log.Clear();
  // Setting the count or scrolling costs Wine's list tens of milliseconds
  // even when nothing moves: only when the count grows, or the newest line
  // is out of view.
  const int lines = static_cast<int>(logLines_.Size());
  if (ListView_GetItemCount(logPane_) != lines) {
    ListView_SetItemCountEx(logPane_, lines, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
  }
  // Old lines dropped move every line up: what is in view is all new.
  InvalidateRect(logPane_, nullptr, FALSE);
  const int top = ListView_GetTopIndex(logPane_);
  if (lines - 1 >= top + ListView_GetCountPerPage(logPane_) || lines - 1 < top) {
    ListView_EnsureVisible(logPane_, lines - 1, FALSE);
  }
}

void DeskWindow::ShowSelected(bool valueBoxToo) {
  const long value = host_.ChannelValue(selected_);
  const std::wstring label = L"Channel " + std::to_wstring(selected_) + L" of " +
                             std::to_wstring(channelCount_) + L": " + std::to_wstring(value);
  HWND labelControl = Control(kChannelLabel);
  if (WindowTextOf(labelControl) != label) SetWindowTextW(labelControl, label.c_str());
  const long shown = std::clamp<long>(value, kDmxMin, kDmxMax);
  if (SendMessageW(slider_, TBM_GETPOS, 0, 0) != shown && GetCapture() != slider_) {
    SendMessageW(slider_, TBM_SETPOS, TRUE, shown);
  }
  const std::wstring valueText = std::to_wstring(value);
  if (valueBoxToo && WindowTextOf(edit_) != valueText) SetWindowTextW(edit_, valueText.c_str());
}

void DeskWindow::SetStatus(const std::string& text) {
  statusText_ = text;
  statusChanged_ = true;
}

void DeskWindow::OnSet() {
  const ChannelValueInput input = ReadChannelValue(Utf8(WindowTextOf(edit_)));
  if (!input.value) {
    MessageBoxW(window_, Wide(input.error).c_str(), kCaption, MB_OK | MB_ICONWARNING);
    if (window_) {
      SetFocus(edit_);
      SendMessageW(edit_, EM_SETSEL, 0, -1);
    }
    return;
  }
  SetChannel(selected_, *input.value);
  Refresh();
}

void DeskWindow::OnSlider() {
  const long position = static_cast<long>(SendMessageW(slider_, TBM_GETPOS, 0, 0));
  // The slider notifies on every step and again when released: report only
  // a new value.
  if (position != host_.ChannelValue(selected_)) SetChannel(selected_, position);
  SetWindowTextW(edit_, std::to_wstring(position).c_str());
}

void DeskWindow::OnToolButton() {
  const bool shown = tool_ && IsWindowVisible(tool_);
  const HRESULT hr = shown ? host_.HideTool() : host_.ShowTool();
  SetStatus(std::string(shown ? "Tool.Hide" : "Tool.Show") +
            (SUCCEEDED(hr) ? "" : " failed: " + host::HResultText(hr)));
  Refresh();
}

bool DeskWindow::ChooseProjectFile(bool save, std::wstring& path) {
  std::wstring buffer = project_.File();
  buffer.resize(MAX_PATH * 4, L'\0');
  OPENFILENAMEW box{};
  box.lStructSize = sizeof(box);
  box.hwndOwner = window_;
  box.lpstrFilter = host::HostProject::kFilter;
  box.nFilterIndex = 1;
  box.lpstrFile = buffer.data();
  box.nMaxFile = static_cast<DWORD>(buffer.size());
  box.lpstrDefExt = host::HostProject::kExtension + 1;  // without its dot
  box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  if (!(save ? GetSaveFileNameW(&box) : GetOpenFileNameW(&box))) return false;
  path.assign(buffer.c_str());
  return !path.empty();
}

bool DeskWindow::SaveProject() {
  std::wstring path = project_.File();
  if (!project_.HasFile() && !ChooseProjectFile(true, path)) return false;
  const HRESULT hr = project_.SaveAs(path, host::HostProject::Folders::kMakeMissing);
  SetStatus(SUCCEEDED(hr) ? "Project saved: " + Utf8(path)
                          : "Saving the project failed: " + host::HResultText(hr));
  Refresh();
  return SUCCEEDED(hr);
}

bool DeskWindow::SaveChangesFirst() {
  if (!project_.AskToSave()) return true;
  switch (MessageBoxW(window_, project_.SaveQuestion().c_str(), kCaption,
                      MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveProject();
    case IDNO:
      return true;
    default:
      return false;
  }
}

void DeskWindow::OnNewProject() {
  if (!SaveChangesFirst()) return;
  const HRESULT hr = project_.New();
  SetStatus(SUCCEEDED(hr) ? std::string("New project")
                          : "New project: ClearProjectData failed: " + host::HResultText(hr));
}

void DeskWindow::OnOpenProject() {
  if (!SaveChangesFirst()) return;
  std::wstring path;
  if (!ChooseProjectFile(false, path)) return;
  const HRESULT hr = project_.Open(path);
  SetStatus(SUCCEEDED(hr) ? "Project opened: " + Utf8(path)
                          : "Opening " + Utf8(path) + " failed: " + host::HResultText(hr));
}

void DeskWindow::OnCommand(int id) {
  bool answer = false;
  HRESULT hr = S_OK;
  switch (id) {
    case IDOK:
    case kSetButton:
      OnSet();
      return;
    case IDCANCEL:  // Esc: the typed value goes back to the channel's
      ShowSelected(true);
      SendMessageW(edit_, EM_SETSEL, 0, -1);
      return;
    case kToolButton:
      OnToolButton();
      return;
    case kConfigureButton:
      hr = host_.Configure(&answer);
      SetStatus(SUCCEEDED(hr) ? std::string("Configure = ") + host::BoolText(answer)
                              : "Configure failed: " + host::HResultText(hr));
      break;
    case kEnableButton:
      hr = host_.Enable(&answer);
      SetStatus(SUCCEEDED(hr) ? std::string("Enable = ") + host::BoolText(answer)
                              : "Enable failed: " + host::HResultText(hr));
      break;
    case kNewProjectButton:
      OnNewProject();
      break;
    case kOpenProjectButton:
      OnOpenProject();
      break;
    case kSaveProjectButton:
      SaveProject();
      return;
    case kDisableButton:
      hr = host_.Disable(&answer);
      SetStatus(SUCCEEDED(hr) ? std::string("Disable = ") + host::BoolText(answer)
                              : "Disable failed: " + host::HResultText(hr));
      break;
    default:
      return;
  }
  Refresh();
}

LRESULT DeskWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == logPane_ && header.code == LVN_GETDISPINFOW) {
    auto& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0 &&
        static_cast<size_t>(item.iItem) < logLines_.Size()) {
      lstrcpynW(item.pszText, Wide(logLines_.Line(static_cast<size_t>(item.iItem))).c_str(),
                item.cchTextMax);
    }
    return 0;
  }
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
      if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return 0;
      const long channel = item.iItem + 1;
      const std::wstring text =
          std::to_wstring(item.iSubItem == 0 ? channel : host_.ChannelValue(channel));
      lstrcpynW(item.pszText, text.c_str(), std::min<int>(item.cchTextMax, kCellCharacters));
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (change.iItem >= 0 && (change.uNewState & LVIS_SELECTED) &&
          !(change.uOldState & LVIS_SELECTED)) {
        selected_ = change.iItem + 1;
        ShowSelected(true);
      }
      return 0;
    }
    case NM_CUSTOMDRAW: {
      auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(const_cast<NMHDR&>(header));
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
          IsHighlighted(static_cast<long>(draw.nmcd.dwItemSpec) + 1)) {
        draw.clrTextBk = kHighlight;
        draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
    default:
      return 0;
  }
}

LRESULT DeskWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {Scaled(kMinClientWidth), Scaled(kMinClientHeight)};
      return 0;
    }
    case WM_TIMER:
      if (wParam == kRepaintTimer) Refresh();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED || lParam == 0) OnCommand(LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == slider_) OnSlider();
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case DM_GETDEFID:
      return MAKELRESULT(kSetButton, DC_HASDEFID);
    case WM_NEXTDLGCTL: {
      // IsDialogMessage asks the window itself to move the focus on Tab.
      HWND next = lParam ? reinterpret_cast<HWND>(wParam)
                         : GetNextDlgTabItem(window_, GetFocus(), wParam != 0);
      if (next) {
        SetFocus(next);
        if (next == edit_) SendMessageW(edit_, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // Back in the desk, the focus returns to the control that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (HWND focus = GetFocus(); focus && IsChild(window_, focus)) lastFocus_ = focus;
      }
      return DefWindowProcW(window_, message, wParam, lParam);
    case WM_SETFOCUS:
      SetFocus(lastFocus_ && IsChild(window_, lastFocus_) ? lastFocus_ : list_);
      return 0;
    case WM_CLOSE:
      // The host's question first; Cancel keeps the desk open.
      if (SaveChangesFirst()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kRepaintTimer);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT CALLBACK DeskWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<DeskWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<DeskWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self->list_ = self->slider_ = self->edit_ = self->status_ = self->logPane_ = nullptr;
    self->toolButton_ = self->lastFocus_ = nullptr;
    // Wakes RunLoop's GetMessage, which then sees the desk gone.
    PostMessageW(nullptr, WM_NULL, 0, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return 0;  // no C++ exception crosses the system's window procedure
  }
}

}  // namespace tandrel::desk
