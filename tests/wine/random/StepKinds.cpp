// The table of step kinds, and steps as text.
#include "tests/wine/random/Steps.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/wine/random/Driver.h"
#include "tests/wine/random/EditorTexts.h"
#include "tests/wine/random/Model.h"
#include "tests/wine/random/Rng.h"
#include "tests/wine/random/RouteFiles.h"

namespace tandrel::random_ops {
namespace {

constexpr int32_t kPool = 12;       // channels most steps use, so routes meet
constexpr int32_t kDrawTries = 64;  // kinds tried before a step that is always possible
constexpr int32_t kDmxTop = 255;
constexpr int32_t kScaleTop = 200;       // the editor's scale slider: 0..200
constexpr int32_t kOffsetLimit = 128;    // its offset slider: -128..128
constexpr int32_t kMostChannels = 4096;  // what Init may set (the editor fills its lists)
constexpr int32_t kFileSeeds = 1000000;
constexpr int32_t kLongestLoopMs = 10000;
constexpr int32_t kLongLoopMs = 200;
constexpr int32_t kFailingMembers = static_cast<int32_t>(FailingMember::ChannelCount) + 1;
constexpr int32_t kBoxActions = static_cast<int32_t>(BoxAction::Count);
constexpr int32_t kAnswerYes = 0, kAnswerNo = 1;  // to a question a step may meet
constexpr int32_t kFindStarts = 64;               // where in a line a part typed starts, how long
constexpr int32_t kFindMixes = 1 << 16;           // which letters of it change case
// Window sizes asked for, in pixels: from well below the configuration
// window's smallest size (about 240 by 420 at 96 DPI) to past a small screen.
constexpr int32_t kNarrowest = 120, kWidest = 1100, kLowest = 200, kHighest = 900;

int32_t PoolOr(Rng& rng, int32_t count) {
  if (count < 1) return 1;
  return rng.Percent(75) ? rng.Between(1, std::min(kPool, count)) : rng.Between(1, count);
}

int32_t Value(Rng& rng) {
  if (rng.Percent(10)) return rng.Percent(50) ? 0 : kDmxTop;
  return rng.Between(0, kDmxTop);
}

bool Always(const Model&, const Step&) { return true; }
bool ConfShown(const Model& m, const Step&) { return m.confVisible; }
bool EditorShown(const Model& m, const Step&) { return m.editorVisible; }
bool OnLine(const Model& m, const Step& s) {
  return m.confVisible && s.params[0] >= 0 && s.params[0] < static_cast<int32_t>(m.lines.size());
}
bool WindowShown(const Model& m, const Step& s) {
  const bool shown[kWindowCount] = {m.confVisible, m.editorVisible, m.helpVisible, m.toolVisible};
  return s.params[0] >= 0 && s.params[0] < kWindowCount && shown[s.params[0]];
}

bool OneRouteEditor(const Model& m) { return m.editorVisible && m.editorMany.empty(); }
bool ConfOrEditorShown(const Model& m, const Step& s) {
  return (s.params[0] == kConfWindow && m.confVisible) ||
         (s.params[0] == kEditorWindow && m.editorVisible);
}
void DrawLine(Rng& r, const Model& m, Step& s) {
  s.params = {r.Below(std::max<int32_t>(1, static_cast<int32_t>(m.lines.size())))};
}

void NoParams(Rng&, const Model&, Step&) {}

std::vector<StepKind> kKinds = {
    {"report",
     {"channel", "value"},
     600,
     [](const Model& m, const Step& s) {
       return s.params[0] >= 1 && s.params[0] <= m.hostChannels;
     },
     [](Rng& r, const Model& m, Step& s) {
       s.params = {PoolOr(r, m.hostChannels), Value(r)};
     },
     [](Driver& d, const Step& s) { d.Report(s.params[0], s.params[1]); }},
    {"message",
     {"number", "channel", "value"},
     80,
     Always,
     [](Rng& r, const Model& m, Step& s) {
       const int32_t numbers[] = {0, 14, 16, -1, 1000};
       const int32_t channels[] = {0, -1, m.hostChannels + 1, PoolOr(r, m.hostChannels)};
       const int32_t values[] = {-1, 256, Value(r)};
       s.params = {r.Percent(70) ? 15 : numbers[r.Below(5)], channels[r.Below(4)],
                   values[r.Below(3)]};
     },
     [](Driver& d, const Step& s) { d.Message(s.params[0], s.params[1], s.params[2]); }},
    {"init",
     {"channels"},
     2,
     [](const Model&, const Step& s) { return s.params[0] >= 1 && s.params[0] <= kMostChannels; },
     [](Rng& r, const Model& m, Step& s) {
       const int32_t counts[] = {12, 16, 32, 512, m.hostChannels};
       s.params = {counts[r.Below(5)]};
     },
     [](Driver& d, const Step& s) { d.Init(s.params[0]); }},
    {"module-info", {}, 3, Always, NoParams, [](Driver& d, const Step&) { d.ModuleInfo(); }},
    {"host-call",
     {"which"},
     4,
     Always,
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(3)}; },
     [](Driver& d, const Step& s) { d.HostCall(s.params[0]); }},
    {"configure", {}, 8, Always, NoParams, [](Driver& d, const Step&) { d.Configure(); }},
    {"tool",
     {"show"},
     3,
     Always,
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(2)}; },
     [](Driver& d, const Step& s) { d.ShowTool(s.params[0] != 0); }},
    {"message-loop",
     {"ms"},
     12,
     Always,
     // Some loops run well past the lamp's period, so that it must go dark.
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Percent(75) ? r.Between(0, 100) : r.Between(kLongLoopMs, 2 * kLongLoopMs)};
     },
     [](Driver& d, const Step& s) {
       d.RunMessageLoop(std::clamp(s.params[0], 0, kLongestLoopMs));
     }},
    {"switch",
     {},
     150,
     [](const Model& m, const Step&) { return m.toolVisible && m.switchEnabled; },
     NoParams,
     [](Driver& d, const Step&) { d.ClickSwitch(); }},
    {"exit",
     {},
     1,
     [](const Model& m, const Step&) { return m.toolVisible; },
     NoParams,
     [](Driver& d, const Step&) { d.PressExit(); }},
    {"plus", {}, 12, ConfShown, NoParams, [](Driver& d, const Step&) { d.PressPlus(); }},
    {"editor-set",
     {"source", "target", "scale", "offset", "invert"},
     30,
     [](const Model& m, const Step& s) {
       return OneRouteEditor(m) && s.params[0] >= 0 && s.params[0] < m.editorChannels &&
              s.params[1] >= 0 && s.params[1] < m.editorChannels && s.params[2] >= 0 &&
              s.params[2] <= kScaleTop && s.params[3] >= -kOffsetLimit &&
              s.params[3] <= kOffsetLimit;
     },
     [](Rng& r, const Model& m, Step& s) {
       const int32_t scales[] = {0, 50, 100, 100, 150, 200};
       s.params = {PoolOr(r, m.editorChannels) - 1, PoolOr(r, m.editorChannels) - 1,
                   r.Percent(60) ? scales[r.Below(6)] : r.Between(0, kScaleTop),
                   r.Percent(50) ? 0 : r.Between(-kOffsetLimit, kOffsetLimit),
                   r.Percent(25) ? 1 : 0};
     },
     [](Driver& d, const Step& s) {
       EditorValues values = d.model().editor;  // the extras' boxes stay as they are
       values.sourceItem = s.params[0];
       values.targetItem = s.params[1];
       values.scale = s.params[2];
       values.offset = s.params[3];
       values.invert = s.params[4] != 0;
       d.SetEditor(values);
     }},
    {"editor-button",
     {},
     20,
     EditorShown,
     NoParams,
     [](Driver& d, const Step&) { d.PressEditorButton(); }},
    {"editor-close",
     {},
     4,
     EditorShown,
     NoParams,
     [](Driver& d, const Step&) { d.PressEditorClose(); }},
    {"select",
     {"line"},
     10,
     OnLine,
     [](Rng& r, const Model& m, Step& s) {
       s.params = {r.Below(std::max<int32_t>(1, static_cast<int32_t>(m.lines.size())))};
     },
     [](Driver& d, const Step& s) { d.SelectLine(s.params[0]); }},
    {"double-click",
     {"line"},
     8,
     OnLine,
     [](Rng& r, const Model& m, Step& s) {
       s.params = {r.Below(std::max<int32_t>(1, static_cast<int32_t>(m.lines.size())))};
     },
     [](Driver& d, const Step& s) { d.DoubleClick(s.params[0]); }},
    {"double-click-no-line",
     {},
     2,
     ConfShown,
     NoParams,
     [](Driver& d, const Step&) { d.DoubleClick(-1); }},
    {"minus", {}, 8, ConfShown, NoParams, [](Driver& d, const Step&) { d.PressMinus(); }},
    {"ok", {}, 6, ConfShown, NoParams, [](Driver& d, const Step&) { d.PressOk(); }},
    {"load",
     {"file", "seed"},
     4,
     [](const Model& m, const Step& s) {
       return m.confVisible && s.params[0] >= 0 && s.params[0] < Driver::kLoadKinds;
     },
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Below(Driver::kLoadKinds), r.Below(kFileSeeds)};
     },
     [](Driver& d, const Step& s) { d.Load(s.params[0], static_cast<uint32_t>(s.params[1])); }},
    {"save",
     {"where"},
     3,
     [](const Model& m, const Step& s) {
       return m.confVisible && s.params[0] >= 0 && s.params[0] < Driver::kSaveKinds;
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(Driver::kSaveKinds)}; },
     [](Driver& d, const Step& s) { d.Save(s.params[0]); }},
    {"test-box", {}, 4, ConfShown, NoParams, [](Driver& d, const Step&) { d.ClickTestBox(); }},
    {"test-slider",
     {"position"},
     12,
     [](const Model& m, const Step& s) {
       return m.confVisible && s.params[0] >= 0 && s.params[0] <= kDmxTop;
     },
     [](Rng& r, const Model&, Step& s) { s.params = {Value(r)}; },
     [](Driver& d, const Step& s) { d.MoveTestSlider(s.params[0]); }},
    {"help", {}, 2, ConfShown, NoParams, [](Driver& d, const Step&) { d.PressHelp(); }},
    {"help-close",
     {},
     3,
     [](const Model& m, const Step&) { return m.helpVisible; },
     NoParams,
     [](Driver& d, const Step&) { d.PressHelpClose(); }},
    {"title-bar-close",
     {"window"},
     4,
     WindowShown,
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(kWindowCount)}; },
     [](Driver& d, const Step& s) { d.CloseFromTitleBar(s.params[0]); }},
    {"key",
     {"key"},
     25,
     [](const Model&, const Step& s) {
       return s.params[0] >= 0 && s.params[0] < Driver::kKeyCount;
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(Driver::kKeyCount)}; },
     [](Driver& d, const Step& s) { d.PressKey(s.params[0]); }},
    // A host member fails from now on (as an automation error or a plain
    // code); member 0 heals them all.
    {"host-fails",
     {"member", "plain"},
     4,
     [](const Model&, const Step& s) { return s.params[0] >= 0 && s.params[0] < kFailingMembers; },
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Percent(50) ? 0 : r.Between(1, kFailingMembers - 1), r.Below(2)};
     },
     [](Driver& d, const Step& s) { d.FailHostMember(s.params[0], s.params[1] != 0); }},
    // What the host or a person does while the next message box is up.
    {"while-next-box",
     {"action", "channel", "value"},
     8,
     [](const Model&, const Step& s) { return s.params[0] > 0 && s.params[0] < kBoxActions; },
     [](Rng& r, const Model& m, Step& s) {
       s.params = {r.Between(1, kBoxActions - 1), PoolOr(r, m.hostChannels), Value(r)};
     },
     [](Driver& d, const Step& s) { d.ArmBoxAction(s.params[0], s.params[1], s.params[2]); }},
    {"keep",
     {"answer"},
     6,
     [](const Model& m, const Step& s) {
       return m.confVisible && (s.params[0] == kAnswerYes || s.params[0] == kAnswerNo);
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Percent(30) ? kAnswerNo : kAnswerYes}; },
     [](Driver& d, const Step& s) { d.ClickKeep(s.params[0] == kAnswerYes); }},
    {"project-save",
     {"where", "name"},
     4,
     [](const Model&, const Step& s) {
       return s.params[0] >= 0 && s.params[0] < Driver::kProjectSaveKinds && s.params[1] >= 0 &&
              s.params[1] < Driver::kProjectNames;
     },
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Percent(50) ? Driver::kProjectOwnFile : r.Below(Driver::kProjectSaveKinds),
                   r.Below(Driver::kProjectNames)};
     },
     [](Driver& d, const Step& s) { d.SaveProject(s.params[0], s.params[1]); }},
    {"project-open",
     {"which", "seed"},
     4,
     [](const Model& m, const Step& s) {
       return s.params[0] >= 0 && s.params[0] < Driver::kOpenKinds && s.params[1] >= 0 &&
              (s.params[0] != Driver::kOpenSaved || !m.lastSavedProject.empty());
     },
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Below(Driver::kOpenKinds), r.Below(kFileSeeds)};
     },
     [](Driver& d, const Step& s) {
       d.OpenProject(s.params[0], static_cast<uint32_t>(s.params[1]));
     }},
    {"project-new", {}, 2, Always, NoParams, [](Driver& d, const Step&) { d.NewProject(); }},
    {"project-ask", {}, 4, Always, NoParams, [](Driver& d, const Step&) { d.AskToSave(); }},
    {"project-without-file",
     {"which"},
     1,
     [](const Model&, const Step& s) { return s.params[0] == 0 || s.params[0] == 1; },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(2)}; },
     [](Driver& d, const Step& s) { d.SetProjectWithout(s.params[0]); }},
    {"project-call",
     {"member"},
     2,
     [](const Model&, const Step& s) {
       return s.params[0] >= 0 && s.params[0] < Driver::kProjectCalls;
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(Driver::kProjectCalls)}; },
     [](Driver& d, const Step& s) { d.CallProject(s.params[0]); }},
    {"load-project-file",
     {},
     2,
     [](const Model& m, const Step&) {
       const auto found = m.routeFiles.find(m.ProjectRouteFile());
       return m.confVisible && found != m.routeFiles.end() && found->second.exists &&
              found->second.good;
     },
     NoParams,
     [](Driver& d, const Step&) { d.LoadProjectFile(); }},
    // The route editor's extras: one box typed into, a curve chosen from the
    // list, or all five boxes filled in one go (mostly left at their
    // defaults, so that a route gets one or two extras and Count stays 1
    // more often than not).
    {"editor-type",
     {"box", "text"},
     10,
     // With several routes shown, the name and count boxes are disabled.
     [](const Model& m, const Step& s) {
       return m.editorVisible && s.params[0] >= 0 && s.params[0] < kEditorBoxes &&
              s.params[1] >= 0 &&
              (m.editorMany.empty() || (s.params[0] != kNameBox && s.params[0] != kCountBox));
     },
     [](Rng& r, const Model&, Step& s) {
       const int32_t box = r.Below(kEditorBoxes);
       s.params = {box, DrawBoxText(r, box, 0)};
     },
     [](Driver& d, const Step& s) { d.TypeInEditor(s.params[0], s.params[1]); }},
    {"editor-curve",
     {"item"},
     4,
     [](const Model& m, const Step& s) {
       return m.editorVisible && s.params[0] >= 0 && s.params[0] < kCurveChoices;
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(kCurveChoices)}; },
     [](Driver& d, const Step& s) { d.PickCurve(s.params[0]); }},
    {"editor-extras",
     {"low", "high", "curve", "name", "count"},
     6,
     [](const Model& m, const Step& s) {
       return OneRouteEditor(m) &&
              std::all_of(s.params.begin(), s.params.end(), [](int32_t text) { return text >= 0; });
     },
     [](Rng& r, const Model&, Step& s) {
       s.params = {DrawBoxText(r, kLowBox, 60), DrawBoxText(r, kHighBox, 60),
                   DrawBoxText(r, kCurveBox, 40), DrawBoxText(r, kNameBox, 50),
                   DrawBoxText(r, kCountBox, 65)};
     },
     [](Driver& d, const Step& s) {
       for (int32_t box = 0; box < kEditorBoxes; ++box) d.TypeInEditor(box, s.params[box]);
     }},
    // Several lines at once: a selection made with the mouse and the keys,
    // the selected lines removed with Delete ("-" removes them too) or
    // opened with Enter, the fields several routes share changed (the boxes
    // for limits and curve by editor-type and editor-curve), then "Modify".
    {"shift-click",
     {"line"},
     6,
     OnLine,
     DrawLine,
     [](Driver& d, const Step& s) { d.ShiftClick(s.params[0]); }},
    {"ctrl-click",
     {"line"},
     6,
     OnLine,
     DrawLine,
     [](Driver& d, const Step& s) { d.CtrlClick(s.params[0]); }},
    {"shift-arrow",
     {"down"},
     5,
     [](const Model& m, const Step& s) {
       return m.confVisible && (s.params[0] == 0 || s.params[0] == 1);
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Below(2)}; },
     [](Driver& d, const Step& s) { d.ShiftArrow(s.params[0] != 0); }},
    {"select-all", {}, 3, ConfShown, NoParams, [](Driver& d, const Step&) { d.SelectAll(); }},
    {"delete-key", {}, 5, ConfShown, NoParams, [](Driver& d, const Step&) { d.PressDelete(); }},
    {"enter-key", {}, 6, ConfShown, NoParams, [](Driver& d, const Step&) { d.PressEnterOnList(); }},
    {"many-set",
     {"scale", "offset", "invert"},
     10,
     [](const Model& m, const Step& s) {
       return m.editorVisible && !m.editorMany.empty() && s.params[0] >= 0 &&
              s.params[0] <= kScaleTop && s.params[1] >= -kOffsetLimit &&
              s.params[1] <= kOffsetLimit && (s.params[2] == 0 || s.params[2] == 1);
     },
     // Mostly one field changed, the others left as shown.
     [](Rng& r, const Model& m, Step& s) {
       const int32_t scales[] = {0, 50, 100, 150, 200};
       s.params = {m.editor.scale, m.editor.offset, m.editor.invert ? 1 : 0};
       switch (r.Below(3)) {
         case 0:
           s.params[0] = r.Percent(60) ? scales[r.Below(5)] : r.Between(0, kScaleTop);
           break;
         case 1:
           s.params[1] = r.Between(-kOffsetLimit, kOffsetLimit);
           break;
         default:
           s.params[2] = 1 - s.params[2];
           break;
       }
     },
     [](Driver& d, const Step& s) { d.SetShared(s.params[0], s.params[1], s.params[2] != 0); }},
    {"change-many",
     {"from", "to", "field", "value"},
     8,
     [](const Model& m, const Step& s) {
       const auto count = static_cast<int32_t>(m.lines.size());
       const auto& p = s.params;
       if (!m.confVisible || p[0] < 0 || p[0] >= count || p[1] < 0 || p[1] >= count || p[2] < 0 ||
           p[2] >= Driver::kManyFields) {
         return false;
       }
       if (p[2] == Driver::kManyOffset) return p[3] >= -kOffsetLimit && p[3] <= kOffsetLimit;
       if (p[2] == Driver::kManyScale) return p[3] >= 0 && p[3] <= kScaleTop;
       return p[3] >= 0;
     },
     [](Rng& r, const Model& m, Step& s) {
       const int32_t count = std::max<int32_t>(1, static_cast<int32_t>(m.lines.size()));
       const int32_t field = r.Below(Driver::kManyFields);
       int32_t value = 0;
       if (field == Driver::kManyScale) value = r.Between(0, kScaleTop);
       if (field == Driver::kManyOffset) value = r.Between(-kOffsetLimit, kOffsetLimit);
       if (field >= Driver::kManyLow) value = DrawBoxText(r, field - Driver::kManyLow + kLowBox, 0);
       s.params = {r.Below(count), r.Below(count), field, value};
     },
     [](Driver& d, const Step& s) {
       d.ChangeMany(s.params[0], s.params[1], s.params[2], s.params[3]);
     }},
    // Undo and redo by their keys, in the configuration window or the route
    // editor; also with nothing to undo or redo.
    {"undo",
     {"window"},
     10,
     ConfOrEditorShown,
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Percent(70) ? kConfWindow : kEditorWindow};
     },
     [](Driver& d, const Step& s) { d.Undo(s.params[0]); }},
    {"redo",
     {"window", "key"},
     6,
     [](const Model& m, const Step& s) {
       return ConfOrEditorShown(m, s) && s.params[1] >= 0 && s.params[1] < Driver::kRedoKeys;
     },
     [](Rng& r, const Model&, Step& s) {
       s.params = {r.Percent(70) ? kConfWindow : kEditorWindow, r.Below(Driver::kRedoKeys)};
     },
     [](Driver& d, const Step& s) { d.Redo(s.params[0], s.params[1]); }},
    // The find box: Ctrl+F on the list, something typed (what, from the
    // lines now: Driver::FindTyping), Enter; F3 in the box or on the list;
    // Esc in the box.
    {"find",
     {"typing", "from", "start", "length", "mixed"},
     8,
     [](const Model& m, const Step& s) {
       return m.confVisible && s.params[0] >= 0 && s.params[0] < Driver::kFindTypings &&
              std::all_of(s.params.begin() + 1, s.params.end(), [](int32_t p) { return p >= 0; });
     },
     [](Rng& r, const Model& m, Step& s) {
       const int32_t typing = r.Below(Driver::kFindTypings);
       // A channel: mostly one of the pool the routes use, now and then any.
       const int32_t from =
           typing == Driver::kFindChannel
               ? PoolOr(r, std::max(m.hostChannels, kPool))
               : r.Below(std::max<int32_t>(1, static_cast<int32_t>(m.lines.size())));
       s.params = {typing, from, r.Below(kFindStarts), r.Below(kFindStarts),
                   r.Percent(50) ? 0 : r.Below(kFindMixes)};
     },
     [](Driver& d, const Step& s) {
       d.Find(s.params[0], s.params[1], s.params[2], s.params[3], s.params[4]);
     }},
    {"find-next",
     {"in-box"},
     6,
     [](const Model& m, const Step& s) {
       return m.confVisible && (s.params[0] == 0 || (s.params[0] == 1 && m.findVisible));
     },
     [](Rng& r, const Model&, Step& s) { s.params = {r.Percent(60) ? 1 : 0}; },
     [](Driver& d, const Step& s) { d.FindNext(s.params[0] != 0); }},
    {"find-close",
     {},
     3,
     [](const Model& m, const Step&) { return m.confVisible && m.findVisible; },
     NoParams,
     [](Driver& d, const Step&) { d.CloseFind(); }},
    // The list's context menu, opened by a right click on a line, Shift+F10
    // or the menu key, an item chosen (Add, Modify, Remove, Undo, Redo,
    // Find, Select all) or Esc.
    {"context-menu",
     {"how", "line", "item"},
     8,
     [](const Model& m, const Step& s) {
       const auto count = static_cast<int32_t>(m.lines.size());
       return m.confVisible && s.params[0] >= 0 && s.params[0] < Driver::kMenuWays &&
              (s.params[0] != Driver::kMenuByMouse || (s.params[1] >= 0 && s.params[1] < count)) &&
              s.params[2] >= 0 && s.params[2] <= Driver::kMenuClose;
     },
     [](Rng& r, const Model& m, Step& s) {
       const auto count = static_cast<int32_t>(m.lines.size());
       s.params = {count > 0 ? r.Below(Driver::kMenuWays) : r.Between(1, Driver::kMenuWays - 1),
                   r.Below(std::max<int32_t>(1, count)), r.Below(Driver::kMenuClose + 1)};
     },
     [](Driver& d, const Step& s) { d.ContextMenu(s.params[0], s.params[1], s.params[2]); }},
    // The configuration window resized (now and then below its smallest
    // size), maximised or restored.
    {"resize",
     {"how", "width", "height"},
     4,
     [](const Model& m, const Step& s) {
       return m.confVisible && s.params[0] >= 0 && s.params[0] < Driver::kResizeWays &&
              s.params[1] > 0 && s.params[2] > 0;
     },
     [](Rng& r, const Model&, Step& s) {
       const int32_t how =
           r.Percent(70) ? Driver::kResizeTo : r.Between(1, Driver::kResizeWays - 1);
       s.params = {how, r.Between(kNarrowest, kWidest), r.Between(kLowest, kHighest)};
     },
     [](Driver& d, const Step& s) { d.Resize(s.params[0], s.params[1], s.params[2]); }},
};

}  // namespace

const std::vector<StepKind>& StepKinds() { return kKinds; }

std::string FormatStep(const Step& step) {
  const StepKind& kind = kKinds[static_cast<size_t>(step.kind)];
  std::string text = kind.name;
  for (size_t i = 0; i < kMaxStepParams && kind.params[i]; ++i) {
    text += std::string(" ") + kind.params[i] + "=" + std::to_string(step.params[i]);
  }
  return text;
}

std::optional<Step> ParseStep(const std::string& line) {
  std::istringstream in(line);
  std::string name;
  if (!(in >> name)) return std::nullopt;
  Step step;
  const auto found =
      std::find_if(kKinds.begin(), kKinds.end(), [&](const StepKind& k) { return name == k.name; });
  if (found == kKinds.end()) return std::nullopt;
  step.kind = static_cast<int32_t>(found - kKinds.begin());
  for (size_t i = 0; i < kMaxStepParams && found->params[i]; ++i) {
    std::string pair;
    if (!(in >> pair)) return std::nullopt;
    const std::string prefix = std::string(found->params[i]) + "=";
    if (pair.rfind(prefix, 0) != 0) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(pair.c_str() + prefix.size(), &end, 10);
    if (end == pair.c_str() + prefix.size() || *end != '\0') return std::nullopt;
    step.params[i] = static_cast<int32_t>(value);
  }
  std::string rest;
  if (in >> rest) return std::nullopt;
  return step;
}

bool SetWeight(const std::string& name, int32_t weight) {
  for (StepKind& kind : kKinds) {
    if (name == kind.name) {
      kind.weight = std::max(0, weight);
      return true;
    }
  }
  return false;
}

Step DrawStep(Rng& rng, const Model& model) {
  int32_t total = 0;
  for (const StepKind& kind : kKinds) total += kind.weight;
  for (int32_t attempt = 0;; ++attempt) {
    int32_t pick = rng.Below(std::max(1, total));
    size_t index = 0;
    while (index + 1 < kKinds.size() && pick >= kKinds[index].weight)
      pick -= kKinds[index++].weight;
    Step step;
    step.kind = static_cast<int32_t>(index);
    kKinds[index].draw(rng, model, step);
    if (kKinds[index].possible(model, step) || attempt >= kDrawTries) return step;
  }
}

}  // namespace tandrel::random_ops
