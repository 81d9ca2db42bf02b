// The driver: the real plug-in and the model, step by step.
#include "tests/wine/random/Driver.h"

#include <commctrl.h>

#include <algorithm>

#include "host/standin/Text.h"
#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/random/Files.h"
#include "tests/wine/random/ModelTexts.h"
#include "tests/wine/random/RouteFiles.h"
#include "windows/KeptPlace.h"
#include "windows/LanguageSetting.h"

namespace tandrel::random_ops {
namespace {

using test_support::ClickButton;
using test_support::FindChildByClass;
using test_support::FindChildByText;
using test_support::FindProcessWindow;

constexpr wchar_t kProgId[] = L"tandrel.clsDMXCPlugIn";
constexpr wchar_t kRouteFilePattern[] = L"*.dmxChannelTandrel";
constexpr wchar_t kTemporaryPattern[] = L"tdr*.tmp";
constexpr wchar_t kSavedName[] = L"saved.dmxChannelTandrel";
constexpr size_t kShownLines = 6;  // of a long difference
constexpr DWORD kSettleMs = 250;   // for the system to activate a window
constexpr int kSettleAttempts = 8;
constexpr DWORD kSettleQuietMs = 20;

struct Key {
  UINT virtualKey;
  bool shift;
};
constexpr Key kKeys[Driver::kKeyCount] = {{VK_TAB, false},    {VK_TAB, true},    {VK_RETURN, false},
                                          {VK_ESCAPE, false}, {VK_SPACE, false}, {VK_UP, false},
                                          {VK_DOWN, false},   {VK_LEFT, false},  {VK_RIGHT, false}};
constexpr int32_t kEnter = 2, kEscape = 3, kSpace = 4;

bool Shown(HWND window) { return window && IsWindowVisible(window); }

std::string Quote(const std::wstring& text) { return "\"" + host::Utf8(text) + "\""; }

template <class T, class Show>
std::string ListText(const std::vector<T>& items, Show show) {
  std::string out = "[";
  for (size_t i = 0; i < items.size() && i < kShownLines; ++i)
    out += (i ? ", " : "") + show(items[i]);
  if (items.size() > kShownLines) out += ", ... (" + std::to_string(items.size()) + ")";
  return out + "]";
}

std::string EditorText(const EditorValues& v) {
  return "source item " + std::to_string(v.sourceItem) + ", target item " +
         std::to_string(v.targetItem) + ", scale " + std::to_string(v.scale) + ", offset " +
         std::to_string(v.offset) + (v.invert ? ", inverted" : "") + ", low " + Quote(v.low) +
         ", high " + Quote(v.high) + ", curve " + Quote(v.curve) + ", name " + Quote(v.name) +
         ", count " + Quote(v.count);
}

bool BoxMatches(const ExpectedBox& expected, const std::wstring& text) {
  if (!expected.openMiddle) return text == expected.text;
  return text.size() >= expected.text.size() + expected.suffix.size() &&
         text.compare(0, expected.text.size(), expected.text) == 0 &&
         text.compare(text.size() - expected.suffix.size(), expected.suffix.size(),
                      expected.suffix) == 0;
}

std::string ExpectedText(const ExpectedBox& box) {
  return box.openMiddle ? Quote(box.text + L"..." + box.suffix) : Quote(box.text);
}

}  // namespace

Driver::Driver(std::wstring folder, int32_t hostChannels, bool plant)
    : folder_(std::move(folder)), model_(hostChannels, plant) {
  CreateDirectoryW(folder_.c_str(), nullptr);
  // Each seed starts from the configuration window's own size and place,
  // whatever a seed before left kept (random_ops.cpp puts back what the
  // user had when the run ends).
  for (const wchar_t* name : kKeptPlaceValues)
    RegDeleteKeyValueW(HKEY_CURRENT_USER, ui::kSettingsKey, name);
  DeleteMatching(folder_, kRouteFilePattern);
  DeleteMatching(folder_, kTemporaryPattern);
  if (!WriteFileBytes(FilePath(kLockedName), kLockedBytes))
    Note("cannot write " + host::Utf8(FilePath(kLockedName)));
  // Held open without sharing deletion, so a save cannot replace it.
  locked_ = CreateFileW(FilePath(kLockedName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  boxes_ = std::make_unique<test_support::MessageBoxWatcher>();
  dialogs_ = std::make_unique<test_support::FileDialogWatcher>();
  host_ = std::make_unique<host::StandInHost>();
  if (!boxes_->Watching() || !dialogs_->Watching()) {
    Note("cannot watch for message boxes and file dialogs");
    return;
  }
  host_->Services().SetMaxChannels(hostChannels);
  host_->Services().SetProject(folder_, L"show.prj");
  StartProject();
  bool accepted = false, enabled = false;
  if (FAILED(host_->LoadPlugin(kProgId))) {
    Note("cannot create tandrel.clsDMXCPlugIn (registered?)");
    return;
  }
  const HRESULT init = host_->Init(&accepted);
  CheckBool("Init", init, accepted, true);
  win32::ComPtr<IModuleDescription> info;
  if (FAILED(host_->ModuleInfo(info))) Note("ModuleInfo failed at start");
  model_.ModuleInfo();
  {
    const HRESULT hr = host_->Enable(&enabled);
    CheckBool("Enable", hr, enabled, true);
  }
  if (FAILED(host_->ShowTool())) Note("the tool window did not show at start");
  model_.ShowTool();
  test_support::PumpMessages(0);
  FindWindows();
  BroughtUp(w_.tool);
  started_ = notes_.empty();
}

Driver::~Driver() {
  host_->ReleasePlugin();
  host_.reset();
  dialogs_.reset();
  boxes_.reset();
  if (locked_ != INVALID_HANDLE_VALUE) CloseHandle(locked_);
}

std::vector<std::string> Driver::LeftBehind() {
  std::vector<std::string> left;
  for (const wchar_t* caption :
       {ShownText(TextId::ConfigurationCaption), ShownText(TextId::EditorCaption),
        ShownText(TextId::HelpCaption), ShownText(TextId::ToolCaption)}) {
    if (FindProcessWindow(caption)) {
      left.push_back("the window \"" + host::Utf8(caption) +
                     "\" is still there after the host let go of the plug-in");
    }
  }
  return left;
}

void Driver::BroughtUp(HWND window) {
  if (!window) return;
  std::erase(shownOrder_, window);
  shownOrder_.push_back(window);
}

void Driver::FindWindows() {
  if (!w_.tool && model_.toolMade) {
    HWND tool = nullptr;
    if (SUCCEEDED(host_->ToolWindow(tool)) && IsWindow(tool)) {
      w_.tool = tool;
      w_.toolSwitch = FindChildByText(tool, ShownText(TextId::ActiveBox));
      w_.exit = FindChildByText(tool, ShownText(TextId::ExitButton));
      w_.lamp = FindChildByClass(tool, L"Static", 0);
    }
  }
  if (!w_.conf && model_.confMade) {
    if (HWND conf = FindProcessWindow(ShownText(TextId::ConfigurationCaption))) {
      w_.conf = conf;
      w_.liste = FindChildByClass(conf, L"ListBox", 0);
      w_.ok = FindChildByText(conf, ShownText(TextId::OkButton));
      w_.helpButton = FindChildByText(conf, ShownText(TextId::HelpButton));
      w_.plus = FindChildByClass(conf, L"Button", 2);
      w_.minus = FindChildByClass(conf, L"Button", 3);
      w_.save = FindChildByText(conf, ShownText(TextId::SaveButton));
      w_.load = FindChildByText(conf, ShownText(TextId::LoadButton));
      w_.testBox = FindChildByText(conf, ShownText(TextId::TestBox));
      w_.testSlider = FindChildByClass(conf, TRACKBAR_CLASSW, 0);
    }
  }
  if (!w_.editor && model_.editorMade) {
    if (HWND editor = FindProcessWindow(ShownText(TextId::EditorCaption))) {
      w_.editor = editor;
      w_.source = FindChildByClass(editor, L"ComboBox", 0);
      w_.target = FindChildByClass(editor, L"ComboBox", 1);
      w_.scale = FindChildByClass(editor, TRACKBAR_CLASSW, 0);
      w_.offset = FindChildByClass(editor, TRACKBAR_CLASSW, 1);
      w_.editorButton = FindChildByClass(editor, L"Button", 0);
      w_.editorClose = FindChildByClass(editor, L"Button", 1);
      w_.invert = FindChildByClass(editor, L"Button", 2);
      // The boxes for a route's extras: the low, high, name and count edit
      // fields, and the curve box after the two channel lists with its own
      // edit field. The editor's children stay for the plug-in's life.
      constexpr int kLowEdit = 0, kHighEdit = 1, kNameEdit = 2, kCountEdit = 3, kCurveCombo = 2;
      w_.curveCombo = FindChildByClass(editor, L"ComboBox", kCurveCombo);
      w_.extras[kLowBox] = FindChildByClass(editor, L"Edit", kLowEdit);
      w_.extras[kHighBox] = FindChildByClass(editor, L"Edit", kHighEdit);
      w_.extras[kCurveBox] = GetWindow(w_.curveCombo, GW_CHILD);
      w_.extras[kNameBox] = FindChildByClass(editor, L"Edit", kNameEdit);
      w_.extras[kCountBox] = FindChildByClass(editor, L"Edit", kCountEdit);
    }
  }
  // The find box is made at the first Ctrl+F (or F3).
  if (!w_.find && model_.confMade) {
    if (HWND find = FindProcessWindow(ShownText(TextId::FindCaption))) {
      w_.find = find;
      w_.findField = FindChildByClass(find, L"Edit", 0);
      w_.findSaid = FindChildByClass(find, L"Static", 1);
      w_.findButton = FindChildByClass(find, L"Button", 0);
      w_.findClose = FindChildByClass(find, L"Button", 1);
    }
  }
  TakeAnchors();
  if (!w_.help && model_.helpMade) {
    if (HWND help = FindProcessWindow(ShownText(TextId::HelpCaption))) {
      w_.help = help;
      w_.helpClose = FindChildByText(help, ShownText(TextId::CloseButton));
    }
  }
}

EditorValues Driver::ReadEditor() {
  EditorValues values;
  values.sourceItem = static_cast<int32_t>(SendMessageW(w_.source, CB_GETCURSEL, 0, 0));
  values.targetItem = static_cast<int32_t>(SendMessageW(w_.target, CB_GETCURSEL, 0, 0));
  values.scale = static_cast<int32_t>(SendMessageW(w_.scale, TBM_GETPOS, 0, 0));
  values.offset = static_cast<int32_t>(SendMessageW(w_.offset, TBM_GETPOS, 0, 0));
  values.invert = test_support::CheckState(w_.invert) == BST_CHECKED;
  ReadEditorTexts(values);
  return values;
}

void Driver::CheckBool(const char* call, HRESULT hr, bool answer, bool expected) {
  if (FAILED(hr)) {
    Note(std::string(call) + " failed: " + host::HResultText(hr));
  } else if (answer != expected) {
    Note(std::string(call) + " answered " + (answer ? "True" : "False") + ", not " +
         (expected ? "True" : "False"));
  }
}

void Driver::BeginStep() {
  stepStart_ = Now();
  boxReportRan_ = false;
  notes_.clear();
  model_.BeginStep();
  if (w_.liste && IsWindow(w_.liste)) {
    model_.TakeCaret(static_cast<int32_t>(SendMessageW(w_.liste, LB_GETCARETINDEX, 0, 0)),
                     static_cast<int32_t>(SendMessageW(w_.liste, LB_GETANCHORINDEX, 0, 0)));
  }
  host_->Log().Clear();
  boxes_->Clear();
}

// --- the host ----------------------------------------------------------------

void Driver::Report(int32_t channel, int32_t value) {
  long result = -1;
  const HRESULT hr = host_->Report(channel, value, &result);
  const std::string call = "report " + std::to_string(channel) + " = " + std::to_string(value);
  if (result != 0) Note(call + ": MessageHandle answered " + std::to_string(result));
  model_.Report(channel, value);
  CheckFailure(call, hr);
}

void Driver::Message(int32_t message, int32_t channel, int32_t value) {
  LONG m = message, first = channel, second = value, result = -1;
  const HRESULT hr = host_->Plugin()->MessageHandle(&m, &first, &second, &result);
  const std::string call = "MessageHandle(" + std::to_string(message) + ", " +
                           std::to_string(channel) + ", " + std::to_string(value) + ")";
  if (result != 0) Note(call + " answered " + std::to_string(result));
  if (m != message || first != channel || second != value) Note(call + " changed its arguments");
  model_.MessageHandle(message, channel, value);
  CheckFailure(call, hr);
}

void Driver::Init(int32_t channels) {
  host_->Services().SetMaxChannels(channels);
  bool accepted = false;
  {
    const HRESULT hr = host_->Init(&accepted);
    CheckBool("Init", hr, accepted, true);
  }
  model_.Init(channels);
}

void Driver::ModuleInfo() {
  win32::ComPtr<IModuleDescription> info;
  const HRESULT hr = host_->ModuleInfo(info);
  if (FAILED(hr)) Note("ModuleInfo failed: " + host::HResultText(hr));
  model_.ModuleInfo();
  FindWindows();
}

void Driver::HostCall(int32_t which) {
  bool answer = false;
  HRESULT hr;
  switch (which) {
    case 0:
      hr = host_->Enable(&answer);
      CheckBool("Enable", hr, answer, true);
      break;
    case 1:
      hr = host_->Disable(&answer);
      CheckBool("Disable", hr, answer, false);
      break;
    default:
      hr = host_->Term(&answer);
      CheckBool("Term", hr, answer, true);
      break;
  }
}

void Driver::Configure() {
  bool answer = false;
  const HRESULT hr = host_->Configure(&answer);
  model_.Configure();
  CheckFailure("Configure", hr);
  if (SUCCEEDED(hr)) CheckBool("Configure", hr, answer, true);
  FindWindows();
  BroughtUp(w_.conf);
}

void Driver::ShowTool(bool show) {
  const HRESULT hr = show ? host_->ShowTool() : host_->HideTool();
  if (FAILED(hr))
    Note(std::string("Tool.") + (show ? "Show" : "Hide") + " failed: " + host::HResultText(hr));
  if (show) {
    model_.ShowTool();
  } else {
    model_.HideTool();
  }
  FindWindows();
  if (show) BroughtUp(w_.tool);
}

void Driver::RunMessageLoop(int32_t milliseconds) {
  test_support::PumpMessages(static_cast<DWORD>(milliseconds));
  model_.LoopRan(Now());
}

// --- a person ------------------------------------------------------------------

void Driver::ClickSwitch() {
  ClickButton(w_.toolSwitch);
  model_.ClickSwitch();
}

void Driver::PressExit() {
  ClickButton(w_.exit);
  model_.PressExit();
}

void Driver::PressPlus() {
  ClickButton(w_.plus);
  model_.PressPlus();
  FindWindows();
  BroughtUp(w_.editor);
}

void Driver::SetEditor(const EditorValues& values) {
  SendMessageW(w_.source, CB_SETCURSEL, static_cast<WPARAM>(values.sourceItem), 0);
  SendMessageW(w_.target, CB_SETCURSEL, static_cast<WPARAM>(values.targetItem), 0);
  SendMessageW(w_.scale, TBM_SETPOS, TRUE, values.scale);
  SendMessageW(w_.offset, TBM_SETPOS, TRUE, values.offset);
  test_support::SetChecked(w_.invert, values.invert);
  model_.SetEditor(values);
}

void Driver::PressEditorButton() {
  ClickButton(w_.editorButton);
  model_.PressEditorButton();
}

void Driver::PressEditorClose() {
  ClickButton(w_.editorClose);
  model_.PressEditorClose();
}

void Driver::SelectLine(int32_t line) {
  test_support::SelectListLine(w_.liste, line);
  model_.SelectLine(line);
}

void Driver::DoubleClick(int32_t line) {
  if (line >= 0) {
    test_support::DoubleClickListLine(w_.liste, line);
  } else {
    // What a double-click on the list does when no line is selected.
    test_support::ClearListSelection(w_.liste);
    SendMessageW(w_.conf, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w_.liste), LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(w_.liste));
  }
  model_.DoubleClick(line);
  FindWindows();
  if (model_.editorVisible) BroughtUp(w_.editor);
}

void Driver::PressMinus() {
  ClickButton(w_.minus);
  model_.PressMinus();
}

void Driver::PressOk() {
  ClickButton(w_.ok);
  model_.PressOk();
}

void Driver::Load(int32_t shape, uint32_t seed) {
  const size_t dialogsBefore = dialogs_->Dialogs().size();
  std::wstring path;
  if (shape == kLoadCancel) {
    dialogs_->Cancel();
    ClickButton(w_.load);
    model_.PressLoad(FileOutcome::Cancelled, L"", {}, 0, L"");
  } else if (shape == kLoadMissing || (shape == kLoadSaved && !saved_)) {
    path = FilePath(L"missing-" + std::to_wstring(seed) + L".dmxChannelTandrel");
    dialogs_->Answer(path);
    ClickButton(w_.load);
    model_.PressLoad(FileOutcome::Missing, path, {}, 0, L"");
  } else if (shape == kLoadSaved) {
    path = FilePath(kSavedName);
    dialogs_->Answer(path);
    ClickButton(w_.load);
    model_.PressLoad(FileOutcome::Good, path, savedRoutes_, 0, L"");
  } else {
    const RouteFileCase file = MakeRouteFile(shape, seed, model_.hostChannels);
    path = FilePath(L"load-" + std::to_wstring(seed) + L".dmxChannelTandrel");
    if (!WriteFileBytes(path, file.bytes)) Note("cannot write " + host::Utf8(path));
    dialogs_->Answer(path);
    ClickButton(w_.load);
    model_.PressLoad(file.good ? FileOutcome::Good : FileOutcome::Bad, path, file.routes,
                     file.failedLine, file.reason);
  }
  const auto& shown = dialogs_->Dialogs();
  if (shown.size() != dialogsBefore + 1 ||
      shown.back().caption != ShownText(TextId::LoadDialogTitle)) {
    Note("\"Load\" did not open its dialog \"Load Tandrel ...\"");
  } else if (shown.back().answered != (shape != kLoadCancel)) {
    Note("the file dialog was not answered as the step says (the dialog watcher gave up on it)");
  }
}

void Driver::Save(int32_t where) {
  const size_t dialogsBefore = dialogs_->Dialogs().size();
  if (where == kSaveCancel) {
    dialogs_->Cancel();
    ClickButton(w_.save);
    model_.PressSave(true, L"", false);
  } else if (where == kSaveBad) {
    const std::wstring path = FilePath(kLockedName);
    dialogs_->Answer(path);
    ClickButton(w_.save);
    model_.PressSave(false, path, false, /*exists=*/true);
    std::string bytes;
    if (!ReadFileBytes(path, bytes) || bytes != kLockedBytes)
      Note("a failed save changed the file it could not replace");
  } else {
    const std::wstring path = FilePath(kSavedName);
    dialogs_->Answer(path);
    ClickButton(w_.save);
    model_.PressSave(false, path, true, /*exists=*/saved_);
    saved_ = true;
    savedRoutes_ = model_.savedTable;
    std::string bytes;
    const std::string& expected = model_.savedBytes;
    if (!ReadFileBytes(path, bytes)) {
      Note("\"Save\" wrote no file");
    } else if (bytes != expected) {
      Note("\"Save\" wrote \"" + bytes + "\", the model says \"" + expected + "\"");
    }
  }
  if (!Matching(folder_, kTemporaryPattern).empty()) Note("a save left a temporary file behind");
  const auto& shown = dialogs_->Dialogs();
  if (shown.size() != dialogsBefore + 1 ||
      shown.back().caption != ShownText(TextId::SaveDialogTitle)) {
    Note("\"Save\" did not open its dialog \"Save Tandrel ...\"");
  } else if (shown.back().answered != (where != kSaveCancel)) {
    Note("the file dialog was not answered as the step says (the dialog watcher gave up on it)");
  }
}

void Driver::ClickTestBox() {
  ClickButton(w_.testBox);
  model_.ClickTestBox();
}

void Driver::MoveTestSlider(int32_t position) {
  // The thumb dragged there and let go.
  SendMessageW(w_.testSlider, TBM_SETPOS, TRUE, position);
  SendMessageW(w_.conf, WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
               reinterpret_cast<LPARAM>(w_.testSlider));
  SendMessageW(w_.conf, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
               reinterpret_cast<LPARAM>(w_.testSlider));
  model_.MoveTestSlider(position);
}

void Driver::PressHelp() {
  ClickButton(w_.helpButton);
  model_.PressHelp();
  FindWindows();
  BroughtUp(w_.help);
}

void Driver::PressHelpClose() {
  ClickButton(w_.helpClose);
  model_.PressHelpClose();
}

void Driver::CloseFromTitleBar(int32_t window) {
  const HWND windows[kWindowCount] = {w_.conf, w_.editor, w_.help, w_.tool};
  SendMessageW(windows[window], WM_SYSCOMMAND, SC_CLOSE, 0);
  model_.CloseFromTitleBar(window);
}

bool Driver::Settle(HWND front) {
  const auto inFront = [front] {
    HWND focus = GetFocus();
    return GetActiveWindow() == front && focus && GetAncestor(focus, GA_ROOT) == front;
  };
  bool settled = inFront();
  for (int attempt = 0; attempt < kSettleAttempts && !settled; ++attempt) {
    SetForegroundWindow(front);
    SetActiveWindow(front);
    settled = test_support::PumpUntil(inFront, kSettleMs);
  }
  // Activation changes the system sends late (a deactivation from the
  // desktop) would move the focus under the key: let them come first.
  test_support::PumpMessages(kSettleQuietMs);
  return settled && inFront();
}

// What the key does follows from the control that has the focus, which the
// driver reads; the rest of what happens is the model's to say.
void Driver::PressKey(int32_t key) {
  // A person types into the window in front: the plug-in's window shown
  // last that is still shown. The system activates a shown window on its
  // own time, and not at all for a process that is not in front (Wine's
  // desktop answers from its own process): the driver brings it to the front
  // as a person's click would, so that a replay types where the run did.
  HWND front = nullptr;
  for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend() && !front; ++it) {
    if (Shown(*it)) front = *it;
  }
  if (!front || !Settle(front)) return;
  HWND focus = GetFocus();
  if (!focus) return;
  const Key k = kKeys[key];
  const bool press = key == kEnter || key == kSpace;
  HWND top = GetAncestor(focus, GA_ROOT);
  enum class Then {
    Nothing,
    Ok,
    Help,
    Plus,
    Minus,
    Save,
    Load,
    TestBox,
    Keep,
    List,
    Slider,
    EditorButton,
    EditorClose,
    EditorControls,
    FindBox,
    HelpClose,
    Switch,
    Exit
  };
  Then then = Then::Nothing;
  if (top == w_.conf) {
    if (focus == w_.liste)
      then = Then::List;
    else if (focus == w_.testSlider)
      then = Then::Slider;
    else if (focus == w_.testBox)
      then = key == kSpace ? Then::TestBox : Then::Nothing;
    else if (focus == KeepBox())
      then = key == kSpace ? Then::Keep : Then::Nothing;
    else if (press && focus == w_.ok)
      then = Then::Ok;
    else if (press && focus == w_.helpButton)
      then = Then::Help;
    else if (press && focus == w_.plus)
      then = Then::Plus;
    else if (press && focus == w_.minus)
      then = Then::Minus;
    else if (press && focus == w_.save)
      then = Then::Save;
    else if (press && focus == w_.load)
      then = Then::Load;
  } else if (top == w_.editor) {
    if (key == kEscape)
      then = Then::EditorClose;
    else if (press && focus == w_.editorClose)
      then = Then::EditorClose;
    else if (press && focus == w_.editorButton)
      then = Then::EditorButton;
    else if (key == kEnter)
      then = Then::EditorButton;
    else
      then = Then::EditorControls;
  } else if (top == w_.find) {
    then = Then::FindBox;
  } else if (top == w_.help) {
    if (key == kEscape || (press && focus == w_.helpClose)) then = Then::HelpClose;
  } else if (top == w_.tool) {
    if (key == kSpace && focus == w_.toolSwitch)
      then = Then::Switch;
    else if (press && focus == w_.exit)
      then = Then::Exit;
  }
  const size_t dialogsBefore = dialogs_->Dialogs().size();
  test_support::PressKey(k.virtualKey, k.shift);
  switch (then) {
    case Then::Nothing:
      break;
    case Then::Ok:
      model_.PressOk();
      break;
    case Then::Help:
      model_.PressHelp();
      FindWindows();
      BroughtUp(w_.help);
      break;
    case Then::Plus:
      model_.PressPlus();
      FindWindows();
      BroughtUp(w_.editor);
      break;
    case Then::Minus:
      model_.PressMinus();
      break;
    // A file dialog opened by a key is cancelled (nothing is queued for it).
    case Then::Save:
      model_.PressSave(true, L"", false);
      break;
    case Then::Load:
      model_.PressLoad(FileOutcome::Cancelled, L"", {}, 0, L"");
      break;
    case Then::TestBox:
      model_.ClickTestBox();
      break;
    case Then::Keep:  // a question is answered Yes
      model_.ClickKeep(true);
      CompareProjectFiles();
      break;
    case Then::List:
      // Enter on the list opens the selected lines as Enter does
      // (PressEnterOnList); where the list box's own keys move the selection
      // is the system's to say.
      if (key == kEnter) {
        model_.ModifySelected();
        FindWindows();
        if (model_.editorVisible) BroughtUp(w_.editor);
      } else {
        const std::vector<int> now = test_support::SelectedListLines(w_.liste);
        model_.TakeSelection({now.begin(), now.end()});
      }
      break;
    case Then::Slider:
      model_.MoveTestSlider(static_cast<int32_t>(SendMessageW(w_.testSlider, TBM_GETPOS, 0, 0)));
      break;
    case Then::EditorButton:
      model_.PressEditorButton();
      break;
    case Then::EditorClose:
      model_.PressEditorClose();
      break;
    case Then::EditorControls:
      model_.SetEditor(ReadEditor());
      break;
    case Then::FindBox:
      KeyInFind(k.virtualKey, focus);
      break;
    case Then::HelpClose:
      model_.PressHelpClose();
      break;
    case Then::Switch:
      model_.ClickSwitch();
      break;
    case Then::Exit:
      model_.PressExit();
      break;
  }
  if ((then == Then::Save || then == Then::Load) &&
      dialogs_->Dialogs().size() != dialogsBefore + 1) {
    Note("the key did not open the file dialog");
  }
  FindWindows();
}

// --- comparing -----------------------------------------------------------------

void Driver::CompareChannels(std::vector<std::string>& out) {
  if (host_->Services().MaxChannels() != model_.hostChannels) {
    out.push_back("the host has " + std::to_string(host_->Services().MaxChannels()) +
                  " channels, the model " + std::to_string(model_.hostChannels));
    return;
  }
  int wrong = 0;
  for (int32_t channel = 1; channel <= model_.hostChannels; ++channel) {
    const long got = host_->ChannelValue(channel);
    if (got != model_.Channel(channel) && ++wrong <= static_cast<int>(kShownLines)) {
      out.push_back("channel " + std::to_string(channel) + " holds " + std::to_string(got) +
                    ", the model says " + std::to_string(model_.Channel(channel)));
    }
  }
  if (wrong > static_cast<int>(kShownLines))
    out.push_back(std::to_string(wrong) + " channels differ in all");
}

void Driver::CompareCalls(std::vector<std::string>& out) {
  std::vector<std::string> calls;
  // The stream's calls, and its fetch where that fails; a failure's reason
  // is the host's own text.
  for (const auto& entry : host_->Log().Entries()) {
    if (entry.text.rfind("MyStream.", 0) != 0 && entry.text.rfind("MyStream failed", 0) != 0)
      continue;
    const size_t failed = entry.text.find(" failed: ");
    calls.push_back(failed == std::string::npos ? entry.text : entry.text.substr(0, failed + 7));
  }
  if (calls == model_.calls) return;
  size_t first = 0;
  while (first < calls.size() && first < model_.calls.size() && calls[first] == model_.calls[first])
    ++first;
  auto from = [first](const std::vector<std::string>& v) {
    return std::vector<std::string>(
        v.begin() + static_cast<std::ptrdiff_t>(std::min(first, v.size())), v.end());
  };
  auto plain = [](const std::string& s) { return s; };
  out.push_back("the plug-in's calls to the host differ from call " + std::to_string(first + 1) +
                " on: made " + ListText(from(calls), plain) + ", the model says " +
                ListText(from(model_.calls), plain));
}

void Driver::CompareBoxes(std::vector<std::string>& out) {
  const auto& shown = boxes_->Boxes();
  bool same = shown.size() == model_.boxes.size();
  for (size_t i = 0; same && i < shown.size(); ++i) {
    same = shown[i].caption == ShownText(TextId::MessageCaption) &&
           BoxMatches(model_.boxes[i], shown[i].text);
  }
  if (same) return;
  out.push_back("message boxes: shown " +
                ListText(shown,
                         [](const test_support::MessageBoxWatcher::Box& b) {
                           return (b.caption == ShownText(TextId::MessageCaption)
                                       ? ""
                                       : "(caption " + Quote(b.caption) + ") ") +
                                  Quote(b.text);
                         }) +
                ", the model says " + ListText(model_.boxes, ExpectedText));
}

void Driver::CompareWindows(std::vector<std::string>& out) {
  const Model& m = model_;
  const struct {
    const char* name;
    bool made, visible;
    HWND window;
  } windows[] = {{"the configuration window", m.confMade, m.confVisible, w_.conf},
                 {"the route editor", m.editorMade, m.editorVisible, w_.editor},
                 {"the help window", m.helpMade, m.helpVisible, w_.help},
                 {"the tool window", m.toolMade, m.toolVisible, w_.tool}};
  for (const auto& w : windows) {
    if (!w.made) continue;
    if (!w.window || !IsWindow(w.window)) {
      out.push_back(std::string(w.name) + " is not there");
    } else if (Shown(w.window) != w.visible) {
      out.push_back(std::string(w.name) + (w.visible ? " is hidden" : " is shown") +
                    ", the model says " + (w.visible ? "shown" : "hidden"));
    }
  }
  if (m.toolMade && w_.toolSwitch) {
    const bool enabled = IsWindowEnabled(w_.toolSwitch) != FALSE;
    const bool checked = test_support::CheckState(w_.toolSwitch) == BST_CHECKED;
    if (enabled != m.switchEnabled || checked != m.switchChecked) {
      out.push_back(std::string("the switch is ") + (enabled ? "enabled" : "disabled") + " and " +
                    (checked ? "ticked" : "clear") + ", the model says " +
                    (m.switchEnabled ? "enabled" : "disabled") + " and " +
                    (m.switchChecked ? "ticked" : "clear"));
    }
  }
  if (m.confMade && w_.liste) {
    std::vector<std::wstring> lines;
    const int count = test_support::ListLineCount(w_.liste);
    for (int i = 0; i < count; ++i) lines.push_back(test_support::ListLineText(w_.liste, i));
    if (lines != m.lines) {
      size_t first = 0;
      while (first < lines.size() && first < m.lines.size() && lines[first] == m.lines[first])
        ++first;
      const auto from = [first](const std::vector<std::wstring>& v) {
        return std::vector<std::wstring>(
            v.begin() + static_cast<std::ptrdiff_t>(std::min(first, v.size())), v.end());
      };
      out.push_back("the list (" + std::to_string(lines.size()) + " lines, the model " +
                    std::to_string(m.lines.size()) + ") differs from line " +
                    std::to_string(first) + " on: it holds " + ListText(from(lines), Quote) +
                    ", the model says " + ListText(from(m.lines), Quote));
    }
    const std::vector<int> shownSelection = test_support::SelectedListLines(w_.liste);
    if (std::vector<int32_t>(shownSelection.begin(), shownSelection.end()) != m.selection) {
      const auto number = [](int32_t line) { return std::to_string(line); };
      out.push_back(
          "the selected lines are " +
          ListText(std::vector<int32_t>(shownSelection.begin(), shownSelection.end()), number) +
          ", the model says " + ListText(m.selection, number));
    }
    const bool ticked = test_support::CheckState(w_.testBox) == BST_CHECKED;
    if (ticked != m.testBox)
      out.push_back(std::string("\"Test\" is ") + (ticked ? "ticked" : "clear"));
    const auto position = static_cast<int32_t>(SendMessageW(w_.testSlider, TBM_GETPOS, 0, 0));
    if (position != m.sliderPosition) {
      out.push_back("the test slider stands at " + std::to_string(position) + ", the model says " +
                    std::to_string(m.sliderPosition));
    }
  }
  if (m.editorMade && w_.editor) {
    const std::wstring caption = test_support::WindowText(w_.editorButton);
    if (caption != m.editorCaption) {
      out.push_back("the editor's button reads " + Quote(caption) + ", the model says " +
                    Quote(m.editorCaption));
    }
    const EditorValues values = ReadEditor();
    if (!(values == m.editor)) {
      out.push_back("the editor shows " + EditorText(values) + ", the model says " +
                    EditorText(m.editor));
    }
  }
}

std::vector<std::string> Driver::Differences() {
  std::vector<std::string> out = notes_;
  CompareChannels(out);
  CompareCalls(out);
  CompareBoxes(out);
  CompareWindows(out);
  CompareFind(out);
  CompareBoxReport(out);
  CompareLamp(out);
  CompareProject(out);
  return out;
}

}  // namespace tandrel::random_ops
