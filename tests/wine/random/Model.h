// Model: what the plug-in should hold and do, written plainly from its
// described behaviour and independent of the plug-in's own code: the host's
// channel values, the route list and table, the switch, the windows and the
// route editor's controls, the routes kept with the host's project and its
// route files, and for the step being run the message boxes and the host
// calls the plug-in should make.
//
// Each public operation is one thing a host or a person does; it changes the
// model as the plug-in should change and adds what should be seen to the
// expectations of the step (see BeginStep). Where the result is decided by
// the system's own controls (which line a key selects, where a slider's
// thumb goes), the driver reads it from the screen and hands it in.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tandrel::random_ops {

// A route's curve: linear, square, root, s, or a table of points (input,
// output), the straight line between the two points around a value.
enum class CurveShape { Linear, Square, Root, S, Points };
struct ModelCurve {
  CurveShape shape = CurveShape::Linear;
  std::vector<std::pair<int32_t, int32_t>> points;
  bool operator==(const ModelCurve&) const = default;
};

struct ModelRoute {
  std::wstring label;
  int32_t source = 0;
  int32_t target = 0;
  int32_t scale = 0;   // 16-bit in files
  int32_t offset = 0;  // 16-bit in files
  bool invert = false;
  // Extras: the curve, then the limits, after the rule above; a name.
  int32_t low = 0;
  int32_t high = 255;
  ModelCurve curve;
  std::wstring name;
  bool operator==(const ModelRoute&) const = default;
};

// A message box the step should show: its text exactly, or (when suffix is
// set) a text that starts with text and ends with suffix, for messages that
// quote the system's own wording in between.
struct ExpectedBox {
  ExpectedBox(std::wstring exact) : text(std::move(exact)) {}  // NOLINT: a text converts
  ExpectedBox(std::wstring start, std::wstring end)
      : text(std::move(start)), suffix(std::move(end)), openMiddle(true) {}
  std::wstring text;
  std::wstring suffix;
  bool openMiddle = false;
};

// The route editor's controls: channel items (item k is channel k + 1, -1
// none chosen), sliders and the invert box; then the texts its boxes hold
// for the route's extras and the number of routes "Add" enters.
struct EditorValues {
  int32_t sourceItem = 0;
  int32_t targetItem = 0;
  int32_t scale = 100;
  int32_t offset = 0;
  bool invert = false;
  std::wstring low = L"0";
  std::wstring high = L"255";
  std::wstring curve = L"linear";
  std::wstring name;
  std::wstring count = L"1";
  bool operator==(const EditorValues&) const = default;
};

// The route editor's boxes for a route's extras, as TypeInEditor numbers them.
enum EditorBox : int32_t { kLowBox, kHighBox, kCurveBox, kNameBox, kCountBox, kEditorBoxes };
// The curves the editor's curve box offers in its list, in order.
inline constexpr int32_t kCurveChoices = 4;

enum class FileOutcome { Cancelled, Missing, Bad, Good };

// A host member the stand-in host makes fail (one at a time).
enum class FailingMember : int32_t { None, MyStream, UserInteraction, SetChannel, ChannelCount };

// What the host or a person does while the next message box is up (the box
// is modal to its own window only: the host runs on, the tool window stays
// usable).
enum class BoxAction : int32_t {
  None,
  Report,        // the host reports a channel
  Switch,        // a click on the tool window's switch
  Configure,     // the host calls Configure
  HideTool,      // the host hides the tool window
  EditorButton,  // a click on the route editor's "Add"/"Modify"
  Minus,         // a click on the configuration window's "-"
  Count
};
// The window a message box is modal to.
enum class BoxOwner { Conf, Editor };

// The activity lamp's colour as far as the model can tell: the lamp goes dark
// at a timer tick a period after its first lighting, so shortly after that it
// may be either.
enum class Lamp { Grey, Green, Dark, Unknown };

// A project's route file as the model knows it: there or not, and when it
// is, its bytes and whether it reads whole (then the routes and mirroring
// it holds). locked: another program holds it open, so it can be read but
// neither replaced nor deleted.
struct ModelRouteFile {
  bool exists = false;
  bool good = false;
  std::string bytes;
  std::vector<ModelRoute> routes;
  bool mirroringOn = false;
  bool locked = false;
};

class Model {
 public:
  // Limits and texts as a user meets them.
  static constexpr int32_t kNoSelection = -1;
  static constexpr int32_t kSliderTop = 0;
  static constexpr int32_t kSliderBottom = 255;
  static constexpr int32_t kMaxLines = 32767;
  static constexpr int32_t kRouteGone = 32767;  // the editor's index once its route is gone
  static constexpr int64_t kLampPeriodMs = 80;  // lit this long after its first lighting

  // plant: one rule made wrong on purpose (a mirrored value one too high),
  // to see the comparison and the shrinking work.
  Model(int32_t hostChannels, bool plant);

  // --- expectations of the step being run ---------------------------------
  void BeginStep();
  std::vector<ExpectedBox> boxes;
  std::vector<std::string> calls;  // "MyStream.SetChannel(9, 110, True)", ...
  // Whether the host's calls into the plug-in this step should fail
  // (MessageHandle, Configure) because a host member the plug-in calls fails.
  bool callFails = false;
  // Whether the report made by the box action should fail; set when it runs.
  bool boxReportFails = false;

  // --- the host ------------------------------------------------------------
  int32_t hostChannels;
  FailingMember failing = FailingMember::None;
  // Armed: run at the next message box the plug-in shows.
  BoxAction boxAction = BoxAction::None;
  int32_t boxChannel = 0, boxValue = 0;
  std::vector<int32_t> channels;  // index 0 unused
  int32_t Channel(int32_t channel) const;

  // --- the plug-in, as seen from outside -----------------------------------
  bool toolMade = false, toolVisible = false;
  bool switchEnabled = false, switchChecked = false;
  bool confMade = false, confVisible = false;
  bool editorMade = false, editorVisible = false;
  std::wstring editorCaption = L"Add";
  EditorValues editor;
  // The lines the editor changes at once (opened by Enter with several
  // selected; empty: the editor shows one route), and the shared fields as
  // it showed them, so that "Modify" applies only those changed since.
  std::vector<int32_t> editorMany;
  EditorValues manyShown;
  int32_t editorChannels = 0;  // items in the editor's channel lists
  bool helpMade = false, helpVisible = false;
  std::vector<std::wstring> lines;
  // The list's selection (ascending lines), and its caret (the line with the
  // focus rectangle) and anchor (where a Shift+click or Shift+arrow range
  // starts): where the list box puts those two is the system's to say, so
  // the driver reads them before each step (TakeCaret).
  std::vector<int32_t> selection;
  int32_t caret = kNoSelection;
  int32_t anchor = kNoSelection;
  // The line test mode drives: the caret's where it is selected, else the
  // first selected line, else none.
  int32_t Focused() const;
  void TakeCaret(int32_t caretNow, int32_t anchorNow);
  bool testBox = false;
  int32_t sliderPosition = kSliderBottom;

  // --- the plug-in's inner state, as described ----------------------------
  bool pluginActive = false;
  bool routesConfigured = false;
  bool testMode = false;
  int32_t editIndex = -1;
  int32_t maxChannels = 0;
  bool tableMade = false;
  std::vector<ModelRoute> table;
  int32_t lastSliderMove = kSliderBottom;  // the last thumb position acted on

  // --- the activity lamp, on the driver's clock (milliseconds) ---------------
  Lamp lamp = Lamp::Grey;
  bool litThisStep = false;
  int64_t litFrom = 0;  // the earliest the lamp's running timer can have been set
  int64_t litTo = 0;    // the latest
  // The step ran from start to end: what the lamp must show now, or Unknown.
  Lamp ExpectedLamp(int64_t start, int64_t end);
  // A message loop ran from start to end and lit nothing: a lamp lit before
  // goes dark once its timer can have ticked in it.
  void LoopRan(int64_t end);

  // --- what the host does ----------------------------------------------------
  // A host-originated change of a channel in 1..hostChannels.
  void Report(int32_t channel, int32_t value);
  // MessageHandle called directly, with any numbers.
  void MessageHandle(int32_t message, int32_t channel, int32_t value);
  // Init again, the host now having this many channels.
  void Init(int32_t newChannelCount);
  void ModuleInfo();
  void Configure();
  void Fail(FailingMember member) { failing = member; }
  void ArmBoxAction(BoxAction action, int32_t channel, int32_t value);
  void ShowTool();
  void HideTool();

  // --- what a person does ----------------------------------------------------
  void ClickSwitch();
  void PressExit();
  void PressPlus();
  void SetEditor(const EditorValues& values);
  void PressEditorButton();
  // Whether channel `from` reaches channel `to` along the table's routes, the
  // route at leftOut not followed.
  bool Leads(int32_t from, int32_t to, int32_t leftOut) const;
  void PressEditorClose();
  // A click on a line: it alone is selected; with Shift, the lines from
  // the anchor to it; with Ctrl, its selection toggles.
  void SelectLine(int32_t line);
  void ShiftClick(int32_t line);
  void CtrlClick(int32_t line);
  // Shift+Down (down) or Shift+Up on the list: the caret moves one line and
  // the range from the anchor to it is selected. Ctrl+A: every line.
  void ShiftArrow(bool down);
  void SelectAll();
  // The plug-in selects these lines, the first with the caret (the lines an
  // undo puts back; the matches of a find).
  void SelectLines(const std::vector<int32_t>& chosen);
  // The selection as the list box's own keys left it (the system's to say).
  void TakeSelection(std::vector<int32_t> lines);
  // A double-click once the line under the mouse (or none) is selected.
  void DoubleClick(int32_t selectedLine);
  // Enter on the list (or a double-click): one selected line opens in the
  // editor as a double-click opens it, several open the editor for the
  // fields they share.
  void ModifySelected();
  // "-" or Delete: every selected line goes, in one step.
  void PressMinus();
  // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z, in the configuration window or the
  // route editor: the last step of the routes taken back or made again.
  void Undo();
  void Redo();
  // What the editing steps came to over the whole run, by name ("undo: a
  // step taken back", "change to several routes: refused"), for --stats.
  static std::map<std::string, uint64_t>& Outcomes();
  void PressOk();
  void PressHelp();
  void PressHelpClose();
  void ClickTestBox();
  void MoveTestSlider(int32_t position);
  // "Save": the dialog cancelled, or answered with path; written says
  // whether the file can be written there (else a message names path).
  // exists: a file is at path, so "Save" first asks whether to replace it
  // (the watcher answers Yes).
  void PressSave(bool cancelled, const std::wstring& path, bool writable, bool exists = false);
  // The bytes a save of the table as it is should write.
  std::string SavedBytes() const;
  // The bytes of a route file of routes (mirroringOn: as the project keeps them).
  static std::string RouteFileBytes(const std::vector<ModelRoute>& routes, bool mirroringOn);
  // What the last save that could write wrote, and the routes it held.
  std::string savedBytes;
  std::vector<ModelRoute> savedTable;
  // "Load": routes for a good file; failedLine and reason for a bad one.
  void PressLoad(FileOutcome outcome, const std::wstring& path,
                 const std::vector<ModelRoute>& routes, int32_t failedLine,
                 const std::wstring& reason);
  // The title bar's close button of a window: conf, editor, help or tool.
  void CloseFromTitleBar(int32_t window);
  // typed typed into one of the editor's extras boxes, its text selected
  // first; a curve chosen from the curve box's list.
  void TypeInEditor(int32_t box, const std::wstring& typed);
  void PickCurve(int32_t item);

  // --- the find box and the list's context menu (ModelFind.cpp) ------------
  // The find box: shown or not, the text its field holds and the line under
  // it that says what was found (empty until the first find).
  bool findVisible = false;
  std::wstring findText, findSaid;
  // The lines (ascending) that text finds: a whole number, blanks around it
  // allowed, finds the routes (the table's records) with it as source or
  // target; other text finds the lines, or the routes' names, holding it,
  // letter case ignored; blank text finds nothing.
  std::vector<int32_t> Matches(const std::wstring& text) const;
  // Ctrl+F (the menu's "Find", F3 with nothing typed): the box shown, its
  // text selected, so that what is typed next replaces it.
  void OpenFind();
  void TypeInFind(const std::wstring& text) { findText = text; }
  // Enter in the box: every match selected, the first with the caret.
  void PressFindEnter();
  // F3 (in the box or on the list): the caret to the next match after it,
  // round again, the selection kept; with nothing typed the box is shown.
  void PressFindNext();
  // Esc in the box: it closes (the list gets the focus).
  void CloseFind() { findVisible = false; }
  // The box goes where the configuration window goes when that is hidden.
  void FindFollowsConf();
  // The context menu's items (Add, Modify, Remove, Undo, Redo, Find, Select
  // all): which of them can act now.
  static constexpr int32_t kMenuItems = 7;
  std::vector<bool> MenuEnabled() const;
  // A right click on line selects it alone where it is not selected.
  void RightClick(int32_t line);
  // What the menu's item does: what its key or button does.
  enum MenuItem : int32_t {
    kMenuAdd,
    kMenuModify,
    kMenuRemove,
    kMenuUndo,
    kMenuRedo,
    kMenuFind,
    kMenuSelectAll
  };
  void ChooseMenuItem(int32_t item);

  // --- the host's project and the routes kept with it (ModelProject.cpp) ---
  std::wstring projectName, projectBase;  // Project.name and Project.BaseFilename
  std::wstring goneFolder;                // a folder that is not there (ends with a separator)
  bool keepOn = false;                    // "Keep with project", as the box shows it
  // What the project's route file held when it was last loaded or written.
  std::vector<ModelRoute> keptRoutes;
  bool keptMirroring = false;
  std::map<std::wstring, ModelRouteFile> routeFiles;  // by path
  std::wstring lastSavedProject;                      // the project file last written by the host

  // The route file beside the project: the folder of BaseFilename, the name
  // with ".dmxChannelTandrel" for its extension; empty when the project has
  // no file yet.
  std::wstring ProjectRouteFile() const;
  // The host's project is now name at base (without calling the plug-in).
  void SetProject(const std::wstring& name, const std::wstring& base);
  // The bytes the project's route file should hold for the routes and switch now.
  std::string ProjectBytes() const;
  // AskToSaveProjectData's answer.
  bool NeedsSaving() const;
  // Whether a click on "Keep with project" now asks a question.
  bool KeepClickAsks() const;
  // A click on "Keep with project"; yes answers the question, if asked.
  void ClickKeep(bool yes);
  // The tool object's project members; each returns whether it succeeds.
  bool ClearProjectData();
  bool LoadProjectData();
  bool SaveProjectData();
  // The host writes the project file at path (HostProject::SaveAs): false,
  // and nothing else happens, where it cannot; else the project is path and
  // SaveProjectData follows, whose answer is saved.
  bool SaveProjectAs(const std::wstring& path, bool& saved);

  // Label of a route as the editor writes it.
  static std::wstring EditorLabel(int32_t source, int32_t target, int32_t scale, int32_t offset,
                                  bool invert);
  // Whether the editor can show route; else the reason it gives.
  std::wstring WhyNotShown(const ModelRoute& route) const;
  // The short form of a route's extras that follows its label in the list
  // (" [10..200 sq] Front wash L"), and the curve as files and the editor
  // write it ("square", "0:0;128:40;255:255").
  static std::wstring ExtrasText(const ModelRoute& route);
  static std::wstring CurveText(const ModelCurve& curve);
  // A value after the route's rule: through its curve, then its limits.
  static int32_t Shape(const ModelRoute& route, int32_t value);
  // The editor's controls showing route, as "Modify" opens it.
  static EditorValues EditorFor(const ModelRoute& route);

 private:
  void MakeTool();
  void MakeConfiguration();
  void MakeEditor();
  // The configuration window's list synchronisation; sayNoRoutes: an empty
  // list is told to the user; record: what changed the routes since the
  // last step becomes one undo step (else the caller records it).
  void Sync(bool sayNoRoutes = true, bool record = true);
  // Clicking a line, or a program's choice, selects only it (or nothing).
  void SelectOnly(int32_t line);
  // The selection after the list box's lines changed: the lines at removed
  // (positions before) went, those at inserted (positions after) came in
  // unselected; the others keep theirs.
  void ShiftSelection(const std::vector<int32_t>& removed, const std::vector<int32_t>& inserted);
  // The editor leaves the several routes it showed for one route.
  void ShowOneRoute();
  // What a double-click or Enter on one line (or none) opens.
  void OpenLine(int32_t line);
  // The reason the editor cannot open line (a line without a record, a
  // route it cannot show), or nothing.
  std::wstring WhyNotOpened(int32_t line) const;
  void PressModifyMany();

  // The undo history: the routes as of the last step, and each step as the
  // state before and after it. What a step keeps: the lines, the table's
  // records, and the two flags that decide the switch.
  struct RouteState {
    std::vector<std::wstring> lines;
    std::vector<ModelRoute> table;
    bool mirroringOn = false;
    bool configured = false;
  };
  struct RouteStep {
    RouteState before, after;
  };
  void ResetHistory();
  // The switch as it is now, taken in without a step.
  void TakeSwitch();
  // The routes as they are now, one step where lines or records changed.
  void RecordStep();
  void Restore(std::deque<RouteStep>& from, std::deque<RouteStep>& to, bool forward);
  RouteState history_;
  std::deque<RouteStep> undo_, redo_;
  std::vector<ModelRoute> RoutesKept() const;  // the table as the project keeps it
  void LoadProjectRoutes(const ModelRouteFile& file);
  bool Writable(const std::wstring& path) const;
  void WriteKept(const std::wstring& path);
  void DropKeeping();
  // A message box shown: expected, and the armed action runs while it is up.
  void ShowBox(ExpectedBox box, BoxOwner owner);
  // The host calls; false when they fail (the failure ends what called them).
  bool Mirror(int32_t channel, int32_t value, std::vector<int32_t>& chain);
  bool SetChannel(int32_t channel, int32_t value, std::vector<int32_t>& chain);
  bool UserInteraction();
  int32_t MirrorValue(const ModelRoute& route, int32_t input) const;
  static int32_t TestValue(const ModelRoute& route, int32_t dmx);
  // The editor's extras boxes read as "Add" reads them: false with the
  // message that refuses them. count: the routes one "Add" enters.
  bool ReadEditorExtras(const EditorValues& values, ModelRoute& route, int32_t& count,
                        std::wstring& message) const;
  // The routes of a block of count routes from the editor's route, checked
  // one by one; false with the one message that refuses the block.
  bool PlanBlock(const ModelRoute& first, int32_t count, std::vector<ModelRoute>& block,
                 std::wstring& message) const;

  bool plant_;
};

}  // namespace tandrel::random_ops
