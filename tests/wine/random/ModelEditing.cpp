// The model of the configuration window's editing: the list's selection of
// several lines, the undo history of the routes, and the route editor opened
// for several routes at once.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "tests/wine/random/Model.h"
#include "tests/wine/random/ModelTexts.h"

namespace tandrel::random_ops {
namespace {

// The steps that can be undone; older ones are forgotten.
constexpr size_t kUndoSteps = 100;
// Beyond this many lines removed and put in, the list is filled anew (and
// its selection with it) rather than changed line by line.
constexpr size_t kLinesChangedOneByOne = 256;
constexpr int32_t kDefaultScale = 100;
constexpr int32_t kScaleLow = 0, kScaleHigh = 200;       // the scale slider's ends
constexpr int32_t kOffsetLow = -128, kOffsetHigh = 128;  // the offset slider's

// How one list of lines became another, as the lines that went (positions
// before) and the lines that came (positions after): the common start and
// end left out; between them lines replaced one for one where both parts are
// as long, else lines only removed or only put in where the longer part is
// the shorter one with lines left out (the earliest lines that match), else
// the whole part replaced.
struct LinesEdit {
  std::vector<int32_t> removed, inserted;
};

LinesEdit EditBetween(const std::vector<std::wstring>& before,
                      const std::vector<std::wstring>& after) {
  LinesEdit edit;
  const size_t shorter = std::min(before.size(), after.size());
  size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const size_t beforeEnd = before.size() - tail, afterEnd = after.size() - tail;
  const auto at = [](size_t i) { return static_cast<int32_t>(i); };
  if (beforeEnd - head == afterEnd - head) {
    for (size_t i = head; i < beforeEnd; ++i) {
      if (before[i] != after[i]) {
        edit.removed.push_back(at(i));
        edit.inserted.push_back(at(i));
      }
    }
    return edit;
  }
  // The lines of longer's part that part does not take, when part is longer's
  // part with lines left out.
  const auto leftOut = [head](const std::vector<std::wstring>& longer, size_t longerEnd,
                              const std::vector<std::wstring>& part, size_t partEnd,
                              std::vector<int32_t>& out) {
    size_t next = head;
    for (size_t i = head; i < longerEnd; ++i) {
      if (next < partEnd && longer[i] == part[next]) {
        ++next;
      } else {
        out.push_back(static_cast<int32_t>(i));
      }
    }
    if (next == partEnd) return true;
    out.clear();
    return false;
  };
  if (beforeEnd - head > afterEnd - head) {
    if (leftOut(before, beforeEnd, after, afterEnd, edit.removed)) return edit;
  } else if (leftOut(after, afterEnd, before, beforeEnd, edit.inserted)) {
    return edit;
  }
  for (size_t i = head; i < beforeEnd; ++i) edit.removed.push_back(at(i));
  for (size_t i = head; i < afterEnd; ++i) edit.inserted.push_back(at(i));
  return edit;
}

// Where the line at position is after edit, or -1 when it went.
int32_t PositionAfter(const LinesEdit& edit, int32_t position) {
  if (std::binary_search(edit.removed.begin(), edit.removed.end(), position)) return -1;
  int32_t after = position - static_cast<int32_t>(std::lower_bound(edit.removed.begin(),
                                                                   edit.removed.end(), position) -
                                                  edit.removed.begin());
  for (const int32_t in : edit.inserted) {
    if (in <= after) ++after;
  }
  return after;
}

}  // namespace

std::map<std::string, uint64_t>& Model::Outcomes() {
  static std::map<std::string, uint64_t> outcomes;
  return outcomes;
}

// --- the selection ---------------------------------------------------------------

int32_t Model::Focused() const {
  if (selection.empty()) return kNoSelection;
  return std::binary_search(selection.begin(), selection.end(), caret) ? caret : selection.front();
}

void Model::TakeCaret(int32_t caretNow, int32_t anchorNow) {
  caret = caretNow;
  anchor = anchorNow;
}

void Model::TakeSelection(std::vector<int32_t> now) {
  std::sort(now.begin(), now.end());
  selection = std::move(now);
}

void Model::SelectOnly(int32_t line) {
  selection.clear();
  if (line >= 0) selection.push_back(line);
  caret = anchor = line;
}

void Model::SelectLine(int32_t line) { SelectOnly(line); }

void Model::SelectLines(const std::vector<int32_t>& chosen) {
  selection = chosen;
  std::sort(selection.begin(), selection.end());
  if (!chosen.empty()) caret = chosen.front();
}

// Without an anchor (the list filled anew) the caret moves and the selection
// stays, as the system's list box does it.
void Model::ShiftClick(int32_t line) {
  caret = line;
  if (anchor < 0 || anchor >= static_cast<int32_t>(lines.size())) return;
  selection.clear();
  for (int32_t i = std::min(anchor, line); i <= std::max(anchor, line); ++i) selection.push_back(i);
}

void Model::CtrlClick(int32_t line) {
  const auto at = std::lower_bound(selection.begin(), selection.end(), line);
  if (at != selection.end() && *at == line) {
    selection.erase(at);
  } else {
    selection.insert(at, line);
  }
  caret = anchor = line;
}

void Model::ShiftArrow(bool down) {
  // Past the first or the last line the caret stays there, and the range
  // from the anchor is selected again.
  const auto count = static_cast<int32_t>(lines.size());
  if (count == 0) return;
  ShiftClick(std::clamp(caret + (down ? 1 : -1), 0, count - 1));
}

void Model::SelectAll() {
  selection.clear();
  for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i) selection.push_back(i);
}

void Model::ShiftSelection(const std::vector<int32_t>& removed,
                           const std::vector<int32_t>& inserted) {
  if (removed.size() + inserted.size() > kLinesChangedOneByOne) {
    selection.clear();
    return;
  }
  std::vector<int32_t> kept;
  for (const int32_t line : selection) {
    if (std::binary_search(removed.begin(), removed.end(), line)) continue;
    kept.push_back(line -
                   static_cast<int32_t>(std::lower_bound(removed.begin(), removed.end(), line) -
                                        removed.begin()));
  }
  for (const int32_t in : inserted) {
    for (int32_t& line : kept) {
      if (line >= in) ++line;
    }
  }
  selection = std::move(kept);
}

// --- the route editor for one route or several ----------------------------------

void Model::ShowOneRoute() {
  if (editorMany.empty()) return;
  editorMany.clear();
  // The channels show a choice again, the first channel where none was.
  for (int32_t* item : {&editor.sourceItem, &editor.targetItem}) {
    if (*item < 0) *item = editorChannels > 0 ? 0 : -1;
  }
}

void Model::ModifySelected() {
  if (selection.size() <= 1 || !tableMade) {
    MakeEditor();
    OpenLine(selection.empty() ? kNoSelection : selection.front());
    return;
  }
  MakeEditor();
  editorMany = selection;
  editorCaption = Said(TextId::ModifyButton);
  // A field is shown where every selected route (with a record) holds it alike.
  std::vector<EditorValues> routes;
  for (const int32_t line : editorMany) {
    if (line < static_cast<int32_t>(table.size()))
      routes.push_back(EditorFor(table[static_cast<size_t>(line)]));
  }
  const auto shared = [&routes](auto field, auto otherwise) {
    using Value = std::decay_t<decltype(field(routes.front()))>;
    if (routes.empty()) return Value(otherwise);
    const Value first = field(routes.front());
    for (const EditorValues& route : routes) {
      if (field(route) != first) return Value(otherwise);
    }
    return first;
  };
  editor.sourceItem = editor.targetItem = -1;
  editor.name.clear();
  // The sliders show a value beyond their ends at the end (such a route is
  // refused when "Modify" comes to it, as a double-click refuses it).
  editor.scale = std::clamp(shared([](const EditorValues& v) { return v.scale; }, kDefaultScale),
                            kScaleLow, kScaleHigh);
  editor.offset = std::clamp(shared([](const EditorValues& v) { return v.offset; }, 0), kOffsetLow,
                             kOffsetHigh);
  editor.invert = shared([](const EditorValues& v) { return v.invert; }, false);
  editor.low = shared([](const EditorValues& v) { return v.low; }, L"");
  editor.high = shared([](const EditorValues& v) { return v.high; }, L"");
  editor.curve = shared([](const EditorValues& v) { return v.curve; }, L"");
  manyShown = editor;
  editorVisible = true;
}

// Each selected route opened as a double-click opens it, the fields changed
// since the editor showed them put in, and stored as "Modify" stores it; the
// first route refused refuses them all, with one message naming it.
void Model::PressModifyMany() {
  const EditorValues now = editor;
  std::vector<ModelRoute> changed;
  std::wstring refusal;
  for (const int32_t line : editorMany) {
    const ModelRoute* old =
        line < static_cast<int32_t>(table.size()) ? &table[static_cast<size_t>(line)] : nullptr;
    std::wstring why = WhyNotOpened(line);
    // Opened from the table, stored into the list: a line gone from the list
    // (removed while a message box was up) is refused as "Modify" refuses it.
    if (why.empty() && line >= static_cast<int32_t>(lines.size())) {
      refusal = Said(TextId::ManyRoutesLineGone, {{u"line", line + 1}});
      break;
    }
    ModelRoute route;
    if (why.empty()) {
      EditorValues values = EditorFor(*old);
      if (now.scale != manyShown.scale) values.scale = now.scale;
      if (now.offset != manyShown.offset) values.offset = now.offset;
      if (now.invert != manyShown.invert) values.invert = now.invert;
      if (now.low != manyShown.low) values.low = now.low;
      if (now.high != manyShown.high) values.high = now.high;
      if (now.curve != manyShown.curve) values.curve = now.curve;
      int32_t count = 1;
      if (ReadEditorExtras(values, route, count, why)) {
        route.source = values.sourceItem + 1;
        route.target = values.targetItem + 1;
        route.scale = values.scale;
        route.offset = values.offset;
        route.invert = values.invert;
        route.label =
            EditorLabel(route.source, route.target, route.scale, route.offset, route.invert) +
            ExtrasText(route);
      }
    }
    if (!why.empty()) {
      const std::wstring label = old ? old->label : L"";
      refusal =
          label.empty()
              ? Said(TextId::ManyRoutesRefusedNoLabel, {{u"line", line + 1}, {u"why", Utf16(why)}})
              : Said(TextId::ManyRoutesRefused,
                     {{u"line", line + 1}, {u"label", Utf16(label)}, {u"why", Utf16(why)}});
      break;
    }
    changed.push_back(std::move(route));
  }
  if (!refusal.empty()) {
    ++Outcomes()["change to several routes: refused"];
    ShowBox({refusal}, BoxOwner::Editor);
    return;
  }
  ++Outcomes()["change to several routes: applied"];
  for (size_t k = 0; k < changed.size(); ++k) {
    const auto line = static_cast<size_t>(editorMany[k]);
    lines[line] = changed[k].label;
    table[line] = changed[k];
  }
  Sync();
  manyShown = now;  // applied: a second "Modify" changes nothing more
}

// --- the undo history ------------------------------------------------------------

void Model::ResetHistory() {
  history_ = {lines, table, pluginActive, routesConfigured};
  undo_.clear();
  redo_.clear();
}

void Model::TakeSwitch() {
  history_.mirroringOn = pluginActive;
  history_.configured = routesConfigured;
}

void Model::RecordStep() {
  if (!confMade) return;
  RouteStep step{history_, {lines, table, pluginActive, routesConfigured}};
  TakeSwitch();
  if (step.after.lines == step.before.lines && step.after.table == step.before.table) return;
  history_ = step.after;
  redo_.clear();
  undo_.push_back(std::move(step));
  if (undo_.size() > kUndoSteps) {
    undo_.pop_front();
    ++Outcomes()["history full: the oldest step forgotten"];
  }
}

void Model::Undo() { Restore(undo_, redo_, false); }

void Model::Redo() { Restore(redo_, undo_, true); }

// Lines and records as they were before (or after) the step; mirroring as it
// was only where the step changed it (the switch's use since stays); the
// switch can be operated as it could then. The lines put back are selected;
// the editor's route follows its line.
void Model::Restore(std::deque<RouteStep>& from, std::deque<RouteStep>& to, bool forward) {
  if (!confMade) return;
  TakeSwitch();
  const std::string what = forward ? "redo: " : "undo: ";
  if (from.empty()) {
    ++Outcomes()[what + "nothing there"];
    return;
  }
  ++Outcomes()[what + "a step"];
  RouteStep step = std::move(from.back());
  from.pop_back();
  const RouteState& wanted = forward ? step.after : step.before;
  const LinesEdit edit = EditBetween(history_.lines, wanted.lines);
  history_.lines = wanted.lines;
  history_.table = wanted.table;
  if (step.before.mirroringOn != step.after.mirroringOn) history_.mirroringOn = wanted.mirroringOn;
  history_.configured = wanted.configured;
  to.push_back(std::move(step));
  if (to.size() > kUndoSteps) to.pop_front();
  lines = history_.lines;
  table = history_.table;
  pluginActive = history_.mirroringOn;
  routesConfigured = history_.configured;
  if (lines.empty()) {
    pluginActive = routesConfigured = false;
    TakeSwitch();
  }
  const bool inPlace = edit.removed.size() == 1 && edit.removed == edit.inserted;
  if (editIndex >= 0 && editIndex != kRouteGone && !(inPlace && edit.removed[0] == editIndex)) {
    const int32_t after = PositionAfter(edit, editIndex);
    editIndex = after < 0 ? kRouteGone : after;
  }
  if (edit.removed != edit.inserted) ShiftSelection(edit.removed, edit.inserted);
  if (!edit.inserted.empty()) SelectLines(edit.inserted);
  MakeTool();
  switchEnabled = routesConfigured;
  switchChecked = pluginActive;
  if (lines.empty()) ShowBox({Said(TextId::NoRoutes)}, BoxOwner::Conf);
}

}  // namespace tandrel::random_ops
