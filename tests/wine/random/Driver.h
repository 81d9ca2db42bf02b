// Driver: one plug-in, loaded fresh into a stand-in host of its own, driven
// through the real COM path and its real controls, with the model beside
// it. Each action does the thing to the plug-in and the same to the model;
// Differences() then compares everything that can be seen from outside: the
// host's channel values, the plug-in's calls to the host, the message boxes
// and their texts, the list's lines and selection, the switch, which windows
// are shown, the route editor's controls and button, test mode, the files
// saved, "Keep with project" and the project's route files. A host call that
// fails or answers wrongly is a difference too.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/standin/StandInHost.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/wine/random/Model.h"
#include "windows/KeptPlace.h"

namespace tandrel::random_ops {

// The values of HKEY_CURRENT_USER\Software\tandrel in which the
// configuration window keeps its size and place.
inline constexpr const wchar_t* kKeptPlaceValues[] = {
    ui::kConfigurationLeftValue,   ui::kConfigurationTopValue, ui::kConfigurationWidthValue,
    ui::kConfigurationHeightValue, ui::kConfigurationDpiValue, ui::kConfigurationMaximizedValue};

// The windows as the model numbers them (CloseFromTitleBar).
enum PluginWindow : int32_t { kConfWindow, kEditorWindow, kHelpWindow, kToolWindow, kWindowCount };

class Driver {
 public:
  // folder: a Windows path ending in a separator where route files go (it
  // is emptied of them first). Starts the plug-in as a host does: created,
  // Init, ModuleInfo, Enable, the tool window shown.
  Driver(std::wstring folder, int32_t hostChannels, bool plant);
  // Lets go of the plug-in; its windows must go with it.
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Whether the start worked; else Differences() says what went wrong.
  bool Started() const { return started_; }
  const Model& model() const { return model_; }

  // Before each step: clears what the last one saw and expected.
  void BeginStep();
  // After each step: every way the plug-in differs from the model.
  std::vector<std::string> Differences();
  // After the plug-in is let go of: windows of it that are still there.
  static std::vector<std::string> LeftBehind();

  // --- the host --------------------------------------------------------------
  void Report(int32_t channel, int32_t value);
  void Message(int32_t message, int32_t channel, int32_t value);
  void Init(int32_t channels);
  void ModuleInfo();
  void HostCall(int32_t which);  // 0 Enable, 1 Disable, 2 Term
  void Configure();
  void ShowTool(bool show);
  void RunMessageLoop(int32_t milliseconds);

  // --- a person ----------------------------------------------------------------
  void ClickSwitch();
  void PressExit();
  void PressPlus();
  void SetEditor(const EditorValues& values);
  void PressEditorButton();
  void PressEditorClose();
  void SelectLine(int32_t line);
  void DoubleClick(int32_t line);  // -1: with no line selected
  void PressMinus();

  // --- editing several lines, undo and redo (DriverEditing.cpp) -------------
  // A click on a line with Shift or Ctrl held; Shift+Down or Shift+Up and
  // Ctrl+A on the list; Delete and Enter on the list.
  void ShiftClick(int32_t line);
  void CtrlClick(int32_t line);
  void ShiftArrow(bool down);
  void SelectAll();
  void PressDelete();
  void PressEnterOnList();
  // Ctrl+Z in window (kConfWindow or kEditorWindow); Ctrl+Y (key 0) or
  // Ctrl+Shift+Z (key 1) there.
  void Undo(int32_t window);
  void Redo(int32_t window, int32_t key);
  // The route editor showing several routes: the shared sliders and the
  // invert box set as a person sets them (the channels and the name are
  // not theirs to change).
  void SetShared(int32_t scale, int32_t offset, bool invert);
  static constexpr int32_t kRedoKeys = 2;
  // A change to several routes as a person makes it: a click on line from,
  // Shift+click on line to, Enter, one shared field changed (ManyField:
  // a slider or the invert box set to value, or text number value typed
  // into the box for low, high or curve), "Modify".
  void ChangeMany(int32_t from, int32_t to, int32_t field, int32_t value);
  enum ManyField : int32_t {
    kManyScale,
    kManyOffset,
    kManyInvert,
    kManyLow,
    kManyHigh,
    kManyCurve,
    kManyFields
  };
  // --- find, the list's context menu, the window resized (DriverFind.cpp) ---
  // Ctrl+F on the list, then typed into the find box's field (FindTyping:
  // what a person types there, worked out from the lines now), then Enter.
  void Find(int32_t typing, int32_t from, int32_t start, int32_t length, int32_t mixed);
  enum FindTyping : int32_t {
    kFindKeep,     // nothing typed: the text found last, selected, stays
    kFindClear,    // Backspace: the field emptied
    kFindChannel,  // channel from, blanks around it where start is odd
    kFindLabel,    // a part of line from (start, length), letters' case mixed
    kFindName,     // a part of the name of line from's route, else of its line
    kFindAbsent,   // text no route holds
    kFindTypings
  };
  // F3 in the find box's field (inBox) or on the list; Esc in the field.
  void FindNext(bool inBox);
  void CloseFind();
  // The list's context menu opened by a right click on line (kMenuByMouse),
  // Shift+F10 or the menu key, its items' greying compared with the
  // model's, then item (Model::MenuItem) chosen, or the menu closed with
  // Esc (kMenuClose, or where the item is greyed).
  void ContextMenu(int32_t how, int32_t line, int32_t item);
  static constexpr int32_t kMenuByMouse = 0, kMenuByShiftF10 = 1, kMenuByMenuKey = 2, kMenuWays = 3,
                           kMenuClose = Model::kMenuItems;
  // The configuration window resized to width by height pixels
  // (kResizeTo; below its smallest size it keeps that), maximised or
  // restored; its list must take the room and the buttons keep their places
  // against the right and bottom edges.
  void Resize(int32_t how, int32_t width, int32_t height);
  static constexpr int32_t kResizeTo = 0, kMaximize = 1, kRestore = 2, kResizeWays = 3;
  void PressOk();
  // shape as in MakeRouteFile, or kLoadMissing, kLoadCancel, kLoadSaved.
  void Load(int32_t shape, uint32_t seed);
  void Save(int32_t where);  // kSaveGood, kSaveBad, kSaveCancel
  void ClickTestBox();
  void MoveTestSlider(int32_t position);
  void PressHelp();
  void PressHelpClose();
  void CloseFromTitleBar(int32_t window);
  // A key to the control with the focus: kKeys names them.
  void PressKey(int32_t key);
  // The route editor's extras (DriverExtras.cpp): text number text (see
  // EditorTexts.h) typed into box (EditorBox) over its selected text; a curve
  // chosen from the curve box's list.
  void TypeInEditor(int32_t box, int32_t text);
  void PickCurve(int32_t item);

  // --- the host's failures, and what happens while a message box is up -----
  // Makes member (a FailingMember; None heals them all) fail from now on, as
  // an automation error or as a plain failing code.
  void FailHostMember(int32_t member, bool plainCode);
  // action (a BoxAction) runs while the next message box is up.
  void ArmBoxAction(int32_t action, int32_t channel, int32_t value);

  // Shapes of MakeRouteFile follow from 7 on (RouteFiles.h).
  static constexpr int32_t kLoadMissing = 4, kLoadCancel = 5, kLoadSaved = 6, kLoadKinds = 9;
  static constexpr int32_t kSaveGood = 0, kSaveBad = 1, kSaveCancel = 2, kSaveKinds = 3;
  static constexpr int32_t kKeyCount =
      9;  // Tab, Shift+Tab, Enter, Esc, Space, Up, Down, Left, Right

  // --- the host's project and the routes kept with it (DriverProject.cpp) ---
  // A click on "Keep with project"; yes: the question, if asked, answered Yes.
  void ClickKeep(bool yes);
  // HostProject's Save (its own file), SaveAs one of kProjectNames projects
  // in the folder, or SaveAs a project whose route file cannot be replaced.
  void SaveProject(int32_t where, int32_t name);
  // HostProject's Open of a project with a good route file beside it (made
  // from seed), a bad one, none, the project saved last, or the project
  // whose route file is held open.
  void OpenProject(int32_t which, uint32_t seed);
  void NewProject();
  // AskToSaveProjectData, its answer compared with the model's.
  void AskToSave();
  // The host's project becomes one without a file (0) or one in a folder
  // that is not there (1), without calling the plug-in.
  void SetProjectWithout(int32_t which);
  // LoadProjectData (0), SaveProjectData (1), ClearProjectData (2) called
  // directly on the project the host has now.
  void CallProject(int32_t member);
  // "Load" answered with the project's route file, which "Load" reads as any
  // other (its switch field changes nothing there).
  void LoadProjectFile();

  static constexpr int32_t kProjectOwnFile = 0, kProjectSaveAs = 1, kProjectLocked = 2,
                           kProjectSaveKinds = 3, kProjectNames = 3;
  static constexpr int32_t kOpenGood = 0, kOpenBad = 1, kOpenNone = 2, kOpenSaved = 3,
                           kOpenLocked = 4, kOpenKinds = 5;
  static constexpr int32_t kProjectCalls = 3;
  // A route file the driver holds open, so that it can be read but neither
  // replaced nor deleted, and what it holds.
  static constexpr wchar_t kLockedName[] = L"locked.dmxChannelTandrel";
  static constexpr char kLockedBytes[] = "0\r\n9,100,10,old,0,False\r\n";

 private:
  // Every control the driver works with, found in one place (FindWindows)
  // by its text or its class and place among its window's children: a
  // window that gains controls changes the lookups there only.
  struct Windows {
    HWND conf = nullptr, editor = nullptr, help = nullptr, tool = nullptr;
    HWND liste = nullptr, ok = nullptr, helpButton = nullptr, plus = nullptr, minus = nullptr;
    HWND save = nullptr, load = nullptr, testBox = nullptr, testSlider = nullptr;
    HWND source = nullptr, target = nullptr, scale = nullptr, offset = nullptr, invert = nullptr;
    HWND editorButton = nullptr, editorClose = nullptr, helpClose = nullptr;
    HWND toolSwitch = nullptr, exit = nullptr, lamp = nullptr;
    // The editor's boxes for a route's extras (EditorBox).
    HWND curveCombo = nullptr;
    std::array<HWND, kEditorBoxes> extras{};
    // The find box, its text field and the line that says what was found.
    HWND find = nullptr, findField = nullptr, findSaid = nullptr;
    HWND findButton = nullptr, findClose = nullptr;
  };
  // The configuration window as first shown (its smallest size), and the
  // gaps between its client area's right and bottom (top for "+" and "-") edges and the list's
  // and the buttons', which stay as they were whatever its size.
  struct Anchors {
    bool taken = false;
    SIZE smallest{};
    std::vector<std::pair<HWND, SIZE>> gaps;
  };
  void TakeAnchors();
  std::vector<std::pair<HWND, SIZE>> Gaps() const;
  void CompareAnchors(const char* after);
  void CompareFind(std::vector<std::string>& out);
  // A key of PressKey's typed in the find box, focus the control it went to.
  void KeyInFind(UINT virtualKey, HWND focus);
  // The caret of the list against the model's (after a find).
  void CompareCaret(const char* after);
  void FindWindows();
  // A plug-in window was shown and put in front.
  void BroughtUp(HWND window);
  EditorValues ReadEditor();
  // The editor's box for a route's extras that takes typing (the curve box's
  // own edit field), and what the boxes hold.
  HWND EditorBox(int32_t box);
  void ReadEditorTexts(EditorValues& values);
  // Brings window to the front as a person's click would and gives control
  // the keyboard focus; false when the system would not.
  bool FocusIn(HWND window, HWND control);
  // The plug-in's window in front, settled with the keyboard focus in it; false when
  // the system would not bring it up.
  bool Settle(HWND front);
  // A key with Shift or Ctrl held, typed into control of window once it has the focus.
  bool KeyInto(HWND window, HWND control, UINT virtualKey, bool shift, bool ctrl);
  void Note(const std::string& difference) { notes_.push_back(difference); }
  void CheckBool(const char* call, HRESULT hr, bool answer, bool expected);
  void CompareChannels(std::vector<std::string>& out);
  void CompareCalls(std::vector<std::string>& out);
  void CompareBoxes(std::vector<std::string>& out);
  void CompareWindows(std::vector<std::string>& out);
  void CompareLamp(std::vector<std::string>& out);
  void CompareBoxReport(std::vector<std::string>& out);
  // The host's call into the plug-in answered hr; the model says whether it should fail.
  void CheckFailure(const std::string& call, HRESULT hr);
  // Milliseconds on a steady clock.
  static int64_t Now();
  std::wstring FilePath(const std::wstring& name) const { return folder_ + name; }
  // The model's project and its route files at the start.
  void StartProject();
  HWND KeepBox();
  // A host call's result against the model's: whether it succeeds.
  void ExpectCall(const std::string& call, HRESULT hr, bool succeeds);
  // The project's route files on disk against the model's (into the notes).
  void CompareProjectFiles();
  void CompareProject(std::vector<std::string>& out);

  std::wstring folder_;
  Model model_;
  std::unique_ptr<host::StandInHost> host_;
  std::unique_ptr<test_support::MessageBoxWatcher> boxes_;
  std::unique_ptr<test_support::FileDialogWatcher> dialogs_;
  Windows w_;
  Anchors anchors_;
  std::vector<HWND> shownOrder_;  // the plug-in's windows, the one shown last at the end
  bool started_ = false;
  std::vector<std::string> notes_;  // differences found while a step ran
  size_t dialogsSeen_ = 0;
  // The last file saved where it could be and what it should hold.
  bool saved_ = false;
  std::vector<ModelRoute> savedRoutes_;
  HANDLE locked_ = INVALID_HANDLE_VALUE;  // a route file a save cannot replace
  HWND keep_ = nullptr;                   // "Keep with project"
  int64_t stepStart_ = 0;
  Lamp lampCompared_ = Lamp::Unknown;  // the lamp as last compared
  // The report the box action made, when it made one this step.
  bool boxReportRan_ = false;
  HRESULT boxReportHr_ = S_OK;
};

}  // namespace tandrel::random_ops
