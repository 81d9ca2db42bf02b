// The configuration window: layout, list synchronisation and its buttons.
#include "TandrelConf.h"

#include <commctrl.h>

#include <optional>

#include "HResult.h"
#include "ConfigFile.h"
#include "HostServicesClient.h"
#include "Limits.h"
#include "Messages.h"
#include "PluginState.h"
#include "RouteChecks.h"
#include "RouteSync.h"
#include "TandrelCode.h"
#include "TandrelConfDetail.h"
#include "TandrelForm.h"
#include "TandrelHelp.h"
#include "TestMode.h"
#include "UserMessage.h"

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
};
constexpr wchar_t kClassName[] = L"tandrel.TandrelConf";
constexpr int kClientWidth = 3444;  // twips
constexpr int kClientHeight = 5460;
constexpr int kPlusIconId = 2;
constexpr int kMinusIconId = 3;
constexpr int kButtonPicturePixels = 30;
constexpr int kTitlePoints = 12;
// The test slider: DMX levels, top end 0.
constexpr int kSliderMax = 255;
constexpr int kSliderPage = 64;

constexpr char16_t kLineWithoutRoute[] =
    u"This line has no route in the table, so it cannot be modified.";

// EditIndex of a route removed while the editor modified it: beyond any
// table, so the editor refuses to store it.
constexpr int16_t kEditedRouteRemoved = kMaxRoutes;


}  // namespace

HRESULT TandrelConf::Instance(TandrelConf*& conf) {
  if (!Existing()) {
    // Initialize: the host's channel count first, so a failing host leaves
    // the route table and the flags as they were.
    int32_t channels = 0;
    TANDREL_RETURN_IF_FAILED(host::ReadChannelCount(&channels));
    PluginState& state = State();
    state.Routes = RouteTable();
    state.TestMode = false;
    state.RoutesConfigured = false;
    state.MaxChannels = channels;
  }
  return Make(conf, kClassName, L"Configuration", kClientWidth, kClientHeight,
              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN);
}

TandrelConf::~TandrelConf() {
  Destroy();
  if (titleFont_) DeleteObject(titleFont_);
  if (plusIcon_) DestroyIcon(plusIcon_);
  if (minusIcon_) DestroyIcon(minusIcon_);
}

HRESULT TandrelConf::CreateControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = com::ModuleInstance();
  plusIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kPlusIconId), IMAGE_ICON,
                                            kButtonPicturePixels, kButtonPicturePixels, 0));
  minusIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kMinusIconId), IMAGE_ICON,
                                             kButtonPicturePixels, kButtonPicturePixels, 0));

  // Created in tab order; the labels, which take no focus, come last.
  HWND setConfig = AddControl(L"BUTTON", L"OK", BS_PUSHBUTTON | WS_TABSTOP, 240, 4920, 3012, 372,
                              kSetConfigId);
  HWND help = AddControl(L"BUTTON", L"Help", BS_PUSHBUTTON | WS_TABSTOP, 2520, 4200, 732, 372,
                         kHelpId);
  liste_ = AddControl(L"LISTBOX", L"",
                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 240,
                      720, 2172, 3312, kListeId);
  HWND add = AddControl(L"BUTTON", L"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, 2640, 720, 492, 492,
                        kAddWerteId);
  HWND remove = AddControl(L"BUTTON", L"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, 2640, 1440, 492,
                           492, kRemoveWerteId);
  testButton_ = AddControl(L"BUTTON", L"Test", BS_AUTOCHECKBOX | WS_TABSTOP, 2520, 3720, 732, 252,
                           kTestButtonId);
  testSlider_ = AddControl(TRACKBAR_CLASSW, L"",
                           TBS_VERT | TBS_AUTOTICKS | TBS_TOOLTIPS | TBS_RIGHT | WS_TABSTOP, 2520,
                           2160, 252, 1452, kTestSliderId);
  HWND save = AddControl(L"BUTTON", L"Save", BS_PUSHBUTTON | WS_TABSTOP, 360, 4200, 852, 372,
                         kConfigSaveId);
  HWND load = AddControl(L"BUTTON", L"Load", BS_PUSHBUTTON | WS_TABSTOP, 1440, 4200, 852, 372,
                         kConfigLoadId);
  HWND title = AddControl(L"STATIC", L"Tandrel DMX Channels", SS_LEFT, 240, 240, 3012, 372,
                          kLabelId);
  HWND label2 = AddControl(L"STATIC", L"255", SS_LEFT, 2880, 2160, 372, 252, kLabelId);
  HWND label4 = AddControl(L"STATIC", L"128", SS_LEFT, 2880, 2760, 372, 252, kLabelId);
  HWND label3 = AddControl(L"STATIC", L"0", SS_LEFT, 2880, 3360, 372, 252, kLabelId);
  for (HWND control : {setConfig, help, liste_, add, remove, testButton_, testSlider_, save, load,
                       title, label2, label4, label3}) {
    if (!control) return com::LastErrorAsHResult();
  }

  SendMessageW(add, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(plusIcon_));
  SendMessageW(remove, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(minusIcon_));
  titleFont_ = CreateFontW(-MulDiv(kTitlePoints, ScreenDpi(), 72), 0, 0, 0, FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
  if (titleFont_) SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_), FALSE);

  SendMessageW(testSlider_, TBM_SETRANGE, FALSE, MAKELPARAM(0, kSliderMax));
  SendMessageW(testSlider_, TBM_SETLINESIZE, 0, 1);
  SendMessageW(testSlider_, TBM_SETPAGESIZE, 0, kSliderPage);
  SendMessageW(testSlider_, TBM_SETTICFREQ, kSliderPage, 0);
  SendMessageW(testSlider_, TBM_SETPOS, TRUE, kSliderMax);
  testPosition_ = kSliderMax;
  // Hover text, a tool of its own beside the trackbar's position tooltip.
  HWND hover = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               hwnd(), nullptr, instance, nullptr);
  if (hover) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(testSlider_);
    tool.lpszText = const_cast<wchar_t*>(L"DMX-Value");
    SendMessageW(hover, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  // Load step, then the last step of creation.
  SendMessageW(testButton_, BM_SETCHECK, State().TestMode ? BST_CHECKED : BST_UNCHECKED, 0);
  RemoveSliderTooltip(testSlider_);
  return S_OK;
}

bool TandrelConf::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == testSlider_) {
    OnTestSliderMoved();
    *result = 0;
    return true;
  }
  if (message != WM_COMMAND) return false;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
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
    State().TestMode = SendMessageW(testButton_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  } else if (id == kConfigSaveId) {
    OnSave();
  } else if (id == kConfigLoadId) {
    OnLoad();
  } else if (id == kHelpId) {
    OnHelp();
  } else {
    return false;
  }
  *result = 0;
  return true;
}

int TandrelConf::LineCount() const {
  const LRESULT count = SendMessageW(liste_, LB_GETCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

std::vector<std::u16string> TandrelConf::Lines() const {
  std::vector<std::u16string> lines;
  const int count = LineCount();
  lines.reserve(static_cast<size_t>(count));
  std::wstring text;
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(liste_, LB_GETTEXTLEN, i, 0);
    text.assign(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
    if (length > 0) SendMessageW(liste_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    lines.emplace_back(reinterpret_cast<const char16_t*>(text.data()), text.size());
  }
  return lines;
}

void TandrelConf::AppendLine(const std::u16string& text) {
  SendMessageW(liste_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text)));
}

void TandrelConf::ReplaceLine(int index, const std::u16string& text) {
  const LRESULT selected = SendMessageW(liste_, LB_GETCURSEL, 0, 0);
  SendMessageW(liste_, LB_DELETESTRING, index, 0);
  SendMessageW(liste_, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Wide(text)));
  if (selected == index) SendMessageW(liste_, LB_SETCURSEL, index, 0);
}

void TandrelConf::update_werte() {
  PluginState& state = State();
  com::ComPtr<TandrelForm> form;
  const HRESULT formHr = TandrelForm::Instance(form);
  const std::vector<std::u16string> lines = Lines();
  if (lines.empty()) {
    ShowUserMessage(hwnd(), kNoRoutesMessage);
    if (SUCCEEDED(formHr)) {
      form->EnableSwitch(false);
      form->UncheckSwitch();
    }
    state.PluginActive = false;
    state.RoutesConfigured = false;
    // No line, no route: keeping the removed routes' records would make the
    // route editor refuse them as conflicts when they are entered again.
    if (state.Routes) state.Routes = RouteTable();
    return;
  }
  if (state.Routes) state.Routes = RouteTable(RebuildFromLines(lines, *state.Routes));
  if (SUCCEEDED(formHr)) form->EnableSwitch(true);
  state.RoutesConfigured = true;
}

void TandrelConf::OnAdd() {
  TandrelConfDetail* editor = nullptr;
  if (FAILED(TandrelConfDetail::Instance(editor))) return;
  State().EditIndex = -1;
  editor->SetButtonCaption(L"Add");
  editor->Show();
}

void TandrelConf::OnModify() {
  TandrelConfDetail* editor = nullptr;
  if (FAILED(TandrelConfDetail::Instance(editor))) return;
  PluginState& state = State();
  const LRESULT selected = SendMessageW(liste_, LB_GETCURSEL, 0, 0);
  if (selected >= 0) {
    const int32_t index = static_cast<int32_t>(selected);
    if (!state.Routes || index >= state.Routes->size()) {
      ShowUserMessage(hwnd(), kLineWithoutRoute);
      return;
    }
    const RouteEntry& route = (*state.Routes)[index];
    // A route the controls cannot show would change unseen on the next
    // "Modify": say so instead of opening it.
    if (const std::u16string why = WhyNotEditable(route, state.MaxChannels); !why.empty()) {
      ShowUserMessage(hwnd(), why);
      return;
    }
    state.EditIndex = static_cast<int16_t>(index);
    editor->SetButtonCaption(L"Modify");
    editor->ShowRoute(route);
  } else {
    state.EditIndex = -1;
  }
  editor->Show();
}

void TandrelConf::OnRemove() {
  const LRESULT selected = SendMessageW(liste_, LB_GETCURSEL, 0, 0);
  if (selected >= 0) {
    SendMessageW(liste_, LB_DELETESTRING, selected, 0);
    // The route the editor is modifying keeps its line: it moves up with
    // it, and when it is the removed one the editor can no longer store it
    // (rather than overwrite the route that took its place).
    int16_t& editIndex = State().EditIndex;
    if (editIndex == selected) {
      editIndex = kEditedRouteRemoved;
    } else if (editIndex > selected && editIndex != kEditedRouteRemoved) {
      --editIndex;
    }
  }
  update_werte();
}

void TandrelConf::OnSave() {
  update_werte();
  if (State().Routes) SaveRoutes(hwnd(), State().Routes->entries());
}

void TandrelConf::OnLoad() {
  std::optional<std::vector<RouteEntry>> routes = LoadRoutes(hwnd());
  if (!routes) return;
  FillList(*routes);
  PluginState& state = State();
  state.Routes = RouteTable(std::move(*routes));
  // The route the editor was modifying is gone with the old list.
  if (state.EditIndex >= 0) state.EditIndex = kEditedRouteRemoved;
}

void TandrelConf::FillList(const std::vector<RouteEntry>& routes) {
  // One repaint for the whole list, however long.
  SendMessageW(liste_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(liste_, LB_RESETCONTENT, 0, 0);
  size_t characters = 0;
  for (const RouteEntry& route : routes) characters += route.Label.size() + 1;
  SendMessageW(liste_, LB_INITSTORAGE, routes.size(), characters * sizeof(wchar_t));
  for (const RouteEntry& route : routes) AppendLine(route.Label);
  SendMessageW(liste_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste_, nullptr, TRUE);
}

void TandrelConf::OnHelp() {
  TandrelHelp* help = nullptr;
  if (SUCCEEDED(TandrelHelp::Instance(help))) help->Show();
}

void TandrelConf::OnTestSliderMoved() {
  const LRESULT position = SendMessageW(testSlider_, TBM_GETPOS, 0, 0);
  if (position == testPosition_) return;  // the thumb did not move
  testPosition_ = position;
  PluginState& state = State();
  if (!state.TestMode) return;
  const LRESULT selected = SendMessageW(liste_, LB_GETCURSEL, 0, 0);
  if (selected < 0) {
    ShowUserMessage(hwnd(), kNoItemSelectedMessage);
    return;
  }
  update_werte();
  if (!state.Routes || selected >= state.Routes->size()) return;
  const RouteEntry& route = (*state.Routes)[static_cast<int32_t>(selected)];
  const int32_t source = route.SourceChannel;
  const int32_t target = route.TargetChannel;
  const int32_t dmx = TestDmxValue(static_cast<int32_t>(position));
  const int32_t mirrored = ComputeTestValue(route, dmx);
  host::StreamPort port;
  if (Failed(port.UserInteraction()) || Failed(port.SetChannel(source, dmx))) return;
  port.SetChannel(target, mirrored);
}

void TandrelConf::OnOk() {
  update_werte();
  if (TandrelConfDetail* editor = TandrelConfDetail::Existing(); editor && editor->visible()) {
    editor->Hide();
  }
  Hide();
}

}  // namespace tandrel::ui
