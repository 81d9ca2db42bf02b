// The routes' undo history: steps as edits of the lines and records, each
// keeping only the items the current state lacks.
#include "mirror/RouteHistory.h"

#include <utility>

namespace tandrel {
namespace {

template <class T>
std::vector<T> ItemsAt(const std::vector<T>& sequence, const std::vector<int32_t>& positions) {
  std::vector<T> items;
  items.reserve(positions.size());
  for (const int32_t position : positions) items.push_back(sequence[static_cast<size_t>(position)]);
  return items;
}

size_t TextBytes(const std::u16string& text) { return (text.size() + 1) * sizeof(char16_t); }

}  // namespace

size_t StoredBytes(const std::u16string& line) { return sizeof(line) + TextBytes(line); }

size_t StoredBytes(const RouteEntry& record) {
  return sizeof(record) + TextBytes(record.Label) + TextBytes(record.Extras.Name) +
         record.Extras.Curve.points.size() * sizeof(CurvePoint);
}

RouteHistory::RouteHistory(RouteListState start) : current_(std::move(start)) {}

void RouteHistory::Reset(RouteListState now) {
  current_ = std::move(now);
  undo_.clear();
  redo_.clear();
  stepBytes_ = 0;
}

void RouteHistory::TakeSwitch(bool mirroringOn, bool routesConfigured) {
  current_.mirroringOn = mirroringOn;
  current_.routesConfigured = routesConfigured;
}

bool RouteHistory::Record(const std::vector<std::u16string>& lines,
                          const std::vector<RouteEntry>& records, bool mirroringOn,
                          bool routesConfigured) {
  Step step;
  step.lines = FindEdit(current_.lines, lines);
  step.records = FindEdit(current_.records, records);
  step.mirroringBefore = current_.mirroringOn;
  step.mirroringAfter = mirroringOn;
  step.configuredBefore = current_.routesConfigured;
  step.configuredAfter = routesConfigured;
  TakeSwitch(mirroringOn, routesConfigured);
  if (step.lines.empty() && step.records.empty()) return false;
  step.lineItems = Splice(current_.lines, step.lines.removed, ItemsAt(lines, step.lines.inserted),
                          step.lines.inserted);
  step.recordItems = Splice(current_.records, step.records.removed,
                            ItemsAt(records, step.records.inserted), step.records.inserted);
  for (const Step& dropped : redo_) stepBytes_ -= dropped.bytes;
  redo_.clear();
  Account(step);
  undo_.push_back(std::move(step));
  Trim(true);
  return true;
}

std::optional<RouteHistory::Change> RouteHistory::Undo() { return Move(undo_, redo_, false); }

std::optional<RouteHistory::Change> RouteHistory::Redo() { return Move(redo_, undo_, true); }

std::optional<RouteHistory::Change> RouteHistory::Move(std::deque<Step>& from, std::deque<Step>& to,
                                                       bool forward) {
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  stepBytes_ -= step.bytes;
  // Forward: the step's edits as made; back: the other way round.
  const SequenceEdit lines =
      forward ? step.lines : SequenceEdit{step.lines.inserted, step.lines.removed};
  const SequenceEdit records =
      forward ? step.records : SequenceEdit{step.records.inserted, step.records.removed};
  step.lineItems = Splice(current_.lines, lines.removed, std::move(step.lineItems), lines.inserted);
  step.recordItems =
      Splice(current_.records, records.removed, std::move(step.recordItems), records.inserted);
  const bool mirroringSet = step.mirroringBefore != step.mirroringAfter;
  if (mirroringSet) current_.mirroringOn = forward ? step.mirroringAfter : step.mirroringBefore;
  current_.routesConfigured = forward ? step.configuredAfter : step.configuredBefore;
  Account(step);
  to.push_back(std::move(step));
  Trim(forward);
  return Change{lines, records, mirroringSet};
}

size_t RouteHistory::BytesOf(const Step& step) {
  size_t bytes = sizeof(Step);
  for (const SequenceEdit* edit : {&step.lines, &step.records}) {
    bytes += (edit->removed.size() + edit->inserted.size()) * sizeof(int32_t);
  }
  for (const std::u16string& line : step.lineItems) bytes += StoredBytes(line);
  for (const RouteEntry& record : step.recordItems) bytes += StoredBytes(record);
  return bytes;
}

void RouteHistory::Account(Step& step) {
  step.bytes = BytesOf(step);
  stepBytes_ += step.bytes;
}

void RouteHistory::Trim(bool touchedUndo) {
  // The oldest undoable step goes first, then the farthest redo.
  const size_t keepUndo = touchedUndo ? 1 : 0;
  const size_t keepRedo = touchedUndo ? 0 : 1;
  for (;;) {
    std::deque<Step>* steps = nullptr;
    if (undo_.size() > kUndoSteps) {
      steps = &undo_;
    } else if (stepBytes_ <= kMaxUndoBytes) {
      return;
    } else if (undo_.size() > keepUndo) {
      steps = &undo_;
    } else if (redo_.size() > keepRedo) {
      steps = &redo_;
    } else {
      return;
    }
    stepBytes_ -= steps->front().bytes;
    steps->pop_front();
  }
}

}  // namespace tandrel
