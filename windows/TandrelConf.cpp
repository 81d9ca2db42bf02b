// The configuration window: layout, list synchronisation and its buttons.
#include "windows/TandrelConf.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstddef>
#include <optional>
#include <utility>

#include "layout/ConfigurationLayout.h"
#include "mirror/EditIndex.h"
#include "mirror/Limits.h"
#include "mirror/ListMenu.h"
#include "mirror/ListSync.h"
#include "mirror/ManyRoutes.h"
#include "mirror/ProjectRoutes.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteFind.h"
#include "mirror/RouteLabel.h"
#include "mirror/TestMode.h"
#include "win32/HResult.h"
#include "win32/WideText.h"
#include "windows/DialogKeys.h"
#include "windows/NumberBox.h"
#include "windows/ProjectData.h"
#include "windows/ResourceIds.h"
#include "windows/RouteFileCommands.h"
#include "windows/ShownText.h"
#include "windows/TandrelCode.h"
#include "windows/UserMessage.h"

namespace tandrel::ui {
namespace {

enum ControlId : int {
  kListeId = 201,
  kAddWerteId,
  kRemoveWerteId,
  kTestSliderId,
  kTestButtonId,
  kConfigSaveId,
  kConfigLoadId,
  kHelpId,
  kSetConfigId,
  kLabelId,
  kKeepId,
  kTestValueId,
};
constexpr wchar_t kClassName[] = L"tandrel.TandrelConf";
constexpr int kButtonPicturePixels = 30;
constexpr int kTitlePoints = 12;
// The test slider: DMX levels, kDmxMax at the top; a page is a quarter of them.
constexpr int kSliderPage = (kDmxMax - kDmxMin + 1) / 4;
// The level the label at the slider's middle names.
constexpr int kSliderMiddle = (kDmxMin + kDmxMax + 1) / 2;
// A tool info as version 5 of the common controls reads it (up to and with
// lParam): a host without a visual-styles manifest gets that version, which
// refuses the larger version-6 size and so would show no hover text.
constexpr UINT kToolInfoVersion5Size = offsetof(TTTOOLINFOW, lParam) + sizeof(LPARAM);

// A control's place at the window's smallest size, and the edges it keeps.
const layout::ControlLayout& LaidOut(layout::ConfigurationControl control) {
  for (const layout::ControlLayout& laidOut : layout::kConfigurationControls) {
    if (laidOut.control == control) return laidOut;
  }
  return layout::kConfigurationControls.front();  // every control has its row
}

HICON LoadButtonPicture(HINSTANCE instance, int id) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       kButtonPicturePixels, kButtonPicturePixels, 0));
}

// Selects lines (ascending) in list, one message for each run of
// consecutive lines: selecting line by line (LB_SETSEL) cost 0.3 ms a line
// under Wine, so an undo that put 10,000 removed lines back took 3 s to
// select them; a range costs microseconds whatever its length
// (edit_window_bench, find_bench).
void SelectRuns(HWND list, const std::vector<int32_t>& lines) {
  for (const LineRun run : LineRuns(lines)) {
    SendMessageW(list, LB_SELITEMRANGEEX, static_cast<WPARAM>(run.first),
                 static_cast<LPARAM>(run.last));
  }
}

}  // namespace

TandrelConf::TandrelConf(const FormFrame& frame, const ConfPorts& ports)
    : FormWindow(frame), ports_(ports), state_(ports.state), routes_(ports.state) {}

// Its place is kept for the user, then the window and its controls go
// before the font and pictures they show.
TandrelConf::~TandrelConf() {
  keptPlace_.Keep();
  Destroy();
}

HRESULT TandrelConf::Create() {
  TANDREL_RETURN_IF_FAILED(CreateForm(kClassName, ShownText(TextId::ConfigurationCaption),
                                      layout::kConfigurationClientTwips.width,
                                      layout::kConfigurationClientTwips.height, kGrowingFormStyle));
  keptPlace_.Changed(hwnd());  // its place at first, not the user's
  hasKeptPlace_ = keptPlace_.Restore(hwnd(), anchored_.SmallestWindow(hwnd()));
  OpenMaximized(hasKeptPlace_ && keptPlace_.maximized());
  return S_OK;
}

HWND TandrelConf::AddLaidOut(layout::ConfigurationControl control, const wchar_t* className,
                             const wchar_t* text, DWORD style, int id) {
  const layout::ControlLayout& laidOut = LaidOut(control);
  const layout::Box& box = laidOut.twips;
  HWND made = AddControl(className, text, style, box.left, box.top, box.width, box.height, id);
  anchored_.Add(made, laidOut.edges);
  return made;
}

HRESULT TandrelConf::CreateControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  plusIcon_.reset(LoadButtonPicture(instance(), TANDREL_ICON_PLUS));
  minusIcon_.reset(LoadButtonPicture(instance(), TANDREL_ICON_MINUS));

  // Created in tab order; the labels, which take no focus, come last.
  using enum layout::ConfigurationControl;
  HWND setConfig = AddLaidOut(Ok, L"BUTTON", ShownText(TextId::OkButton),
                              BS_PUSHBUTTON | WS_TABSTOP, kSetConfigId);
  HWND help = AddLaidOut(Help, L"BUTTON", ShownText(TextId::HelpButton), BS_PUSHBUTTON | WS_TABSTOP,
                         kHelpId);
  liste_ = AddLaidOut(List, L"LISTBOX", L"",
                      LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                          WS_HSCROLL | WS_BORDER | WS_TABSTOP,
                      kListeId);
  HWND add = AddLaidOut(Add, L"BUTTON", L"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, kAddWerteId);
  HWND remove =
      AddLaidOut(Remove, L"BUTTON", L"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, kRemoveWerteId);
  testButton_ = AddLaidOut(Test, L"BUTTON", ShownText(TextId::TestBox),
                           BS_AUTOCHECKBOX | WS_TABSTOP, kTestButtonId);
  testSlider_ =
      AddLaidOut(TestSlider, TRACKBAR_CLASSW, L"",
                 TBS_VERT | TBS_AUTOTICKS | TBS_TOOLTIPS | TBS_RIGHT | WS_TABSTOP, kTestSliderId);
  // The level tested, shown and typed, follows the slider in tab order.
  TANDREL_RETURN_IF_FAILED(RegisterNumberBoxClass(instance()));
  HWND testValue = AddLaidOut(TestValue, kNumberBoxClass, L"",
                              WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kTestValueId);
  HWND save = AddLaidOut(Save, L"BUTTON", ShownText(TextId::SaveButton), BS_PUSHBUTTON | WS_TABSTOP,
                         kConfigSaveId);
  HWND load = AddLaidOut(Load, L"BUTTON", ShownText(TextId::LoadButton), BS_PUSHBUTTON | WS_TABSTOP,
                         kConfigLoadId);
  keep_ = AddLaidOut(KeepWithProject, L"BUTTON", ShownText(TextId::KeepWithProjectBox),
                     BS_AUTOCHECKBOX | WS_TABSTOP, kKeepId);
  HWND title = AddLaidOut(Title, L"STATIC", ShownText(TextId::WindowTitle), SS_LEFT, kLabelId);
  // The test slider's levels at its top, middle and bottom.
  HWND label2 = AddLaidOut(Level255, L"STATIC", Wide(DecimalText(kDmxMax)), SS_LEFT, kLabelId);
  HWND label4 =
      AddLaidOut(Level128, L"STATIC", Wide(DecimalText(kSliderMiddle)), SS_LEFT, kLabelId);
  HWND label3 = AddLaidOut(Level0, L"STATIC", Wide(DecimalText(kDmxMin)), SS_LEFT, kLabelId);
  for (HWND control : {setConfig, help, liste_, add, remove, testButton_, testSlider_, testValue,
                       save, load, keep_, title, label2, label4, label3}) {
    if (!control) return win32::LastErrorAsHResult();
  }
  listExtent_.Attach(liste_);

  SendMessageW(add, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(plusIcon_.get()));
  SendMessageW(remove, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(minusIcon_.get()));
  titleFont_.reset(CreateFontW(-MulDiv(kTitlePoints, ScreenDpi(), 72), 0, 0, 0, FW_NORMAL, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                               L"MS Sans Serif"));
  if (titleFont_) {
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
  }

  SendMessageW(testSlider_, TBM_SETRANGE, FALSE, MAKELPARAM(kDmxMin, kDmxMax));
  SendMessageW(testSlider_, TBM_SETLINESIZE, 0, 1);
  SendMessageW(testSlider_, TBM_SETPAGESIZE, 0, kSliderPage);
  SendMessageW(testSlider_, TBM_SETTICFREQ, kSliderPage, 0);
  SendMessageW(testSlider_, TBM_SETPOS, TRUE, kDmxMax);
  testPosition_ = kDmxMax;
  testValue_.Attach(testValue, testSlider_);
  // Hover text, a tool of its own beside the trackbar's position tooltip.
  HWND hover = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               hwnd(), nullptr, instance(), nullptr);
  if (hover) {
    TTTOOLINFOW tool{};
    tool.cbSize = kToolInfoVersion5Size;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(testSlider_);
    tool.lpszText = const_cast<wchar_t*>(ShownText(TextId::TestSliderTooltip));
    SendMessageW(hover, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  // Load step, then the last step of creation.
  SendMessageW(testButton_, BM_SETCHECK, state_.TestMode ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowKeepWithProject(state_.Project.on());
  RemoveSliderTooltip(testSlider_);
  FitTexts();
  // The places FitTexts left are the layout the window grows from.
  anchored_.Capture(hwnd(), {Twips(layout::kConfigurationClientTwips.width),
                             Twips(layout::kConfigurationClientTwips.height)});
  return S_OK;
}

bool TandrelConf::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (HandleGrowing(message, wParam, lParam, result)) return true;
  if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == testSlider_) {
    testValue_.FollowSlider();
    OnTestSliderMoved();
    *result = 0;
    return true;
  }
  // A right click on the list (the keyboard's menu keys are taken as keys,
  // HandleCommandKey; a WM_CONTEXTMENU from them, lParam -1, comes here only
  // from elsewhere and opens at the focused line too).
  if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == liste_) {
    ShowContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, lParam != -1);
    *result = 0;
    return true;
  }
  if (message == WM_SHOWWINDOW && !wParam) ports_.find.HideFind();  // then on to the system
  if (message != WM_COMMAND) return false;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // A level typed or settled in the box moves the slider, as a drag does.
  if (id == kTestValueId) {
    if ((code == EN_CHANGE && testValue_.Typed()) ||
        (code == EN_KILLFOCUS && testValue_.Settle())) {
      OnTestSliderMoved();
    }
    return false;
  }
  if (id == kListeId) {
    if (code != LBN_DBLCLK) return false;
    OnModify();
  } else if (code != BN_CLICKED) {
    return false;
  } else if (id == kAddWerteId) {
    OnAdd();
  } else if (id == kRemoveWerteId) {
    OnRemove();
  } else if (id == kSetConfigId) {
    OnOk();
  } else if (id == kTestButtonId) {
    state_.TestMode = SendMessageW(testButton_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  } else if (id == kConfigSaveId) {
    OnSave();
  } else if (id == kConfigLoadId) {
    OnLoad();
  } else if (id == kHelpId) {
    OnHelp();
  } else if (id == kKeepId) {
    const bool checked = SendMessageW(keep_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    ShowKeepWithProject(KeepWithProjectClicked(state_, ports_.hostInfo, hwnd(), checked));
  } else {
    return false;
  }
  *result = 0;
  return true;
}

bool TandrelConf::HandleGrowing(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      const SIZE smallest = anchored_.SmallestWindow(hwnd());
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
      *result = 0;
      return true;
    }
    case WM_WINDOWPOSCHANGED:
      keptPlace_.Changed(hwnd());
      return false;  // the system sends WM_SIZE and WM_MOVE from it
    case WM_SIZE:
      keptPlace_.Sized(hwnd(), wParam);
      // The list box itself scrolls back where its lines now fit.
      if (wParam != SIZE_MINIMIZED) anchored_.Follow(hwnd());
      return false;
    case WM_EXITSIZEMOVE:
      keptPlace_.Keep();
      return false;
    case WM_SHOWWINDOW:
      if (!wParam) keptPlace_.Keep();
      return false;
    default:
      return false;
  }
}

bool TandrelConf::HandleCommandKey(const MSG& message) {
  if (IsContextMenuKeyUpOf(message, liste_)) return true;
  const EditCommand command = EditCommandOf(message, liste_);
  if (command == EditCommand::None) return false;
  RunCommand(command);
  return true;
}

void TandrelConf::RunCommand(EditCommand command) {
  switch (command) {
    case EditCommand::Undo:
      UndoRoutes();
      break;
    case EditCommand::Redo:
      RedoRoutes();
      break;
    case EditCommand::SelectAll:
      SendMessageW(liste_, LB_SETSEL, TRUE, -1);
      break;
    case EditCommand::RemoveLines:
      OnRemove();
      break;
    case EditCommand::ModifyLines:
      OnModify();
      break;
    case EditCommand::AddRoute:
      OnAdd();
      break;
    case EditCommand::Find:
      ports_.find.ShowFind();
      break;
    case EditCommand::FindNext:
      ports_.find.FindNext();
      break;
    case EditCommand::ContextMenu:
      ShowContextMenu({}, false);
      break;
    case EditCommand::None:
      break;
  }
}

void TandrelConf::ShowContextMenu(POINT screen, bool atPointer) {
  // A message box of the window is up: its commands wait until it is gone.
  if (!IsWindowEnabled(hwnd())) return;
  if (atPointer) {
    POINT client = screen;
    ScreenToClient(liste_, &client);
    const LRESULT hit = SendMessageW(liste_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    // HIWORD set: below the last line; the line is the nearest one.
    const int32_t line = HIWORD(hit) ? -1 : static_cast<int32_t>(LOWORD(hit));
    const bool selected = line >= 0 && SendMessageW(liste_, LB_GETSEL, line, 0) > 0;
    if (const int32_t alone = LineToSelectOnRightClick(line, selected); alone >= 0) {
      SelectLines({alone});
    }
  } else {
    // At the focused line, brought into view, else the list's top left.
    const auto caret = static_cast<int>(SendMessageW(liste_, LB_GETCARETINDEX, 0, 0));
    RECT item{};
    screen = {0, 0};
    if (caret >= 0 && caret < LineCount()) {
      SendMessageW(liste_, LB_SETCARETINDEX, caret, FALSE);
      if (SendMessageW(liste_, LB_GETITEMRECT, caret, reinterpret_cast<LPARAM>(&item)) != LB_ERR) {
        screen = {item.left, item.bottom};
      }
    }
    ClientToScreen(liste_, &screen);
  }
  SetFocus(liste_);
  const std::vector<ListMenuItem> items = ListMenuItems({.anyLine = LineCount() > 0,
                                                         .anySelected = !SelectedLines().empty(),
                                                         .canUndo = routes_.CanUndo(),
                                                         .canRedo = routes_.CanRedo()});
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const ListMenuItem& item : items) {
    if (item.command == EditCommand::None) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED),
                  static_cast<UINT_PTR>(item.command), ShownText(item.text));
    }
  }
  // The command chosen, run once the menu is gone (0: none chosen).
  const auto chosen = static_cast<EditCommand>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.x,
                     screen.y, 0, hwnd(), nullptr));
  DestroyMenu(menu);
  RunCommand(chosen);
}

std::vector<int32_t> TandrelConf::SelectFound(std::u16string_view text) {
  std::vector<int32_t> found = FindRoutes(routes_.lines(), state_.table(), text);
  if (!found.empty()) SelectLines(found);
  return found;
}

std::vector<int32_t> TandrelConf::FocusNextFound(std::u16string_view text, int32_t& line) {
  std::vector<int32_t> found = FindRoutes(routes_.lines(), state_.table(), text);
  line = NextMatch(found, static_cast<int32_t>(SendMessageW(liste_, LB_GETCARETINDEX, 0, 0)));
  // The caret moves, the selection stays (and shows the focus rectangle
  // once the list has the focus); FALSE: scrolled wholly into view.
  if (line >= 0) SendMessageW(liste_, LB_SETCARETINDEX, static_cast<WPARAM>(line), FALSE);
  return found;
}

void TandrelConf::FocusList() {
  // While a message box of the window is up the box keeps the focus.
  if (!visible() || !IsWindowEnabled(hwnd())) return;
  SetForegroundWindow(hwnd());
  SetFocus(liste_);
}

std::vector<int32_t> TandrelConf::SelectedLines() const {
  const LRESULT count = SendMessageW(liste_, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return {};
  std::vector<int> items(static_cast<size_t>(count));
  const LRESULT got =
      SendMessageW(liste_, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
  return {items.begin(), items.begin() + (got > 0 ? got : 0)};
}

int32_t TandrelConf::FocusedLine() const {
  return FocusedSelectedLine(static_cast<int32_t>(SendMessageW(liste_, LB_GETCARETINDEX, 0, 0)),
                             SelectedLines());
}

void TandrelConf::SelectLines(const std::vector<int32_t>& lines) {
  SendMessageW(liste_, LB_SETSEL, FALSE, -1);
  SelectRuns(liste_, lines);
  if (lines.empty()) return;
  SendMessageW(liste_, LB_SETANCHORINDEX, static_cast<WPARAM>(lines.front()), 0);
  SendMessageW(liste_, LB_SETCARETINDEX, static_cast<WPARAM>(lines.front()), FALSE);
}

int TandrelConf::LineCount() const { return routes_.LineCount(); }

void TandrelConf::InsertLine(int index, const std::u16string& text) {
  const wchar_t* line = Wide(text);
  if (SendMessageW(liste_, LB_INSERTSTRING, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(line)) >= 0) {
    listExtent_.Added({line, text.size()});
  }
}

void TandrelConf::ShowEdit(const SequenceEdit& edit) {
  if (edit.empty()) return;
  // Beyond this many lines one repaint of the whole list is quicker than
  // the list box's line-by-line moves (10,000 lines of 32,767 removed).
  constexpr size_t kLinesChangedOneByOne = 256;
  if (edit.removed.size() + edit.inserted.size() > kLinesChangedOneByOne) {
    ShowAllLines();
    return;
  }
  // The list box keeps the selection of the lines it moves; lines replaced
  // in place get theirs back.
  const std::vector<int32_t> selected =
      edit.removed == edit.inserted ? SelectedLines() : std::vector<int32_t>{};
  const auto caret = SendMessageW(liste_, LB_GETCARETINDEX, 0, 0);
  for (auto line = edit.removed.rbegin(); line != edit.removed.rend(); ++line) {
    listExtent_.Removing(*line);
    SendMessageW(liste_, LB_DELETESTRING, static_cast<WPARAM>(*line), 0);
  }
  const std::vector<std::u16string>& lines = routes_.lines();
  for (const int32_t line : edit.inserted) InsertLine(line, lines[static_cast<size_t>(line)]);
  if (selected.empty()) return;
  SelectRuns(liste_, selected);
  SendMessageW(liste_, LB_SETCARETINDEX, static_cast<WPARAM>(caret), FALSE);
}

void TandrelConf::StoreRoutes(const StorePlan& plan) { ShowEdit(routes_.Store(plan)); }

void TandrelConf::StoreManyRoutes(const ManyRoutesPlan& plan) { ShowEdit(routes_.StoreMany(plan)); }

void TandrelConf::UndoRoutes() { ShowRestored(routes_.Undo()); }

void TandrelConf::RedoRoutes() { ShowRestored(routes_.Redo()); }

void TandrelConf::ShowRestored(const tandrel::RouteList::Restored& restored) {
  if (!restored.done) return;
  ShowEdit(restored.lines);
  // The lines put back (or changed back) are selected, the first in view.
  if (!restored.lines.inserted.empty()) SelectLines(restored.lines.inserted);
  ports_.toolSwitch.ShowSwitch(restored.update, restored.checked);
  if (restored.noRoutesMessage) ShowUserMessage(hwnd(), TextId::NoRoutes);
}

ProjectRoutesShown TandrelConf::LoadProject(KeptRoutes kept) {
  ProjectRoutesShown shown = routes_.LoadProject(std::move(kept));
  ShowAllLines();
  return shown;
}

ProjectRoutesShown TandrelConf::ClearProject() {
  ProjectRoutesShown shown = routes_.ClearProject();
  ShowAllLines();
  return shown;
}

void TandrelConf::update_werte() {
  if (SyncReportsNoRoutes(routes_.lines())) ShowUserMessage(hwnd(), TextId::NoRoutes);
  // Decided on the list as it is once the box is gone: the plug-in's other
  // windows stay usable while it is up (the route editor may add a route).
  ports_.toolSwitch.ApplySwitch(routes_.Synchronise());
}

void TandrelConf::OnAdd() {
  if (FAILED(ports_.editor.MakeEditor())) return;
  state_.EditIndex = kAddingRoute;
  ports_.editor.ShowEditor(EditorMode::Add, nullptr);
}

void TandrelConf::OnModify() {
  if (FAILED(ports_.editor.MakeEditor())) return;
  const std::vector<int32_t> selected = SelectedLines();
  if (selected.size() > 1 && state_.table()) {
    ports_.editor.ShowEditorForMany(CommonFields(*state_.table(), selected), selected);
    return;
  }
  const EditorOpening opening = OpenForModify(state_, selected.empty() ? -1 : selected.front());
  if (opening.kind == EditorOpening::Kind::Refused) {
    ShowUserMessage(hwnd(), opening.message);
    return;
  }
  state_.EditIndex = opening.editIndex;
  if (opening.kind == EditorOpening::Kind::Modify) {
    ports_.editor.ShowEditor(EditorMode::Modify, &opening.route);
  } else {
    ports_.editor.ShowEditor(std::nullopt, nullptr);
  }
}

void TandrelConf::OnRemove() {
  ShowEdit(routes_.Remove(SelectedLines()));
  update_werte();
}

void TandrelConf::OnSave() {
  update_werte();
  if (const RouteTable* table = state_.table()) {
    SaveRoutes(hwnd(), table->entries(), RouteFiles());
  }
}

void TandrelConf::OnLoad() {
  std::optional<std::vector<RouteEntry>> routes = LoadRoutes(hwnd(), RouteFiles());
  if (!routes) return;
  routes_.Load(std::move(*routes));
  ShowAllLines();
}

RouteFileDialog TandrelConf::RouteFiles() {
  return {ports_.hostInfo.ProjectFolder(), routeFileName_};
}

void TandrelConf::ShowKeepWithProject(bool on) {
  SendMessageW(keep_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TandrelConf::ShowAllLines() {
  const std::vector<std::u16string>& lines = routes_.lines();
  // One repaint for the whole list, however long.
  SendMessageW(liste_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(liste_, LB_RESETCONTENT, 0, 0);
  listExtent_.Cleared();
  size_t characters = 0;
  for (const std::u16string& line : lines) characters += line.size() + 1;
  SendMessageW(liste_, LB_INITSTORAGE, lines.size(), characters * sizeof(wchar_t));
  listExtent_.BeginBatch();
  int index = 0;
  for (const std::u16string& line : lines) InsertLine(index++, line);
  listExtent_.EndBatch();
  SendMessageW(liste_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste_, nullptr, TRUE);
}

void TandrelConf::OnHelp() { ports_.help.ShowHelp(); }

void TandrelConf::OnTestSliderMoved() {
  const LRESULT position = SendMessageW(testSlider_, TBM_GETPOS, 0, 0);
  if (position == testPosition_) return;  // the thumb did not move
  testPosition_ = position;
  const int32_t selected = FocusedLine();
  switch (StartTestStep(state_.TestMode, selected)) {
    case TestStepStart::Ignore:
      return;
    case TestStepStart::NoItemSelected:
      ShowUserMessage(hwnd(), TextId::NoItemSelected);
      return;
    case TestStepStart::Go:
      break;
  }
  update_werte();
  const std::optional<TestSend> send =
      TestStepValues(state_.table(), selected, static_cast<int32_t>(position));
  if (!send) return;
  HostPort& host = ports_.host;
  if (Failed(host.UserInteraction()) || Failed(host.SetChannel(send->source, send->sourceValue))) {
    return;
  }
  host.SetChannel(send->target, send->targetValue);
}

void TandrelConf::OnOk() {
  update_werte();
  ports_.editor.HideEditor();
  Hide();
}

}  // namespace tandrel::ui
