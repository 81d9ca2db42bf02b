// The table of the plug-in's texts: one row per TextId, in the order of the
// enum, with the text in each language (the columns follow Language).
// A language is one more column: a value in Language, then its text in
// every Shown row. While a column is being written it is marked so in
// kWholeColumn and shows English where it has no text yet; once marked
// whole, the build refuses a Shown row without it. A Stored row keeps its
// one text, whatever the language (route files hold it).
//
// Patterns name their parts in braces ({path}, {low}); a translation keeps
// every part of the English pattern (TextTableTest checks that).
#include <array>
#include <atomic>

#include "text/HelpText.h"
#include "text/Texts.h"

namespace tandrel::text {
namespace {

struct TextRow {
  TextId id;
  TextUse use;
  std::array<std::u16string_view, kLanguageCount> text;
};

constexpr TextUse kShown = TextUse::Shown;
constexpr TextUse kStored = TextUse::Stored;

// Whether each language's column has a text in every Shown row. German is
// being written: so far it has the help.
constexpr std::array<bool, kLanguageCount> kWholeColumn{true, false};

constexpr TextRow kTable[] = {
    // --- The message box ----------------------------------------------------
    {TextId::MessageCaption, kShown, {u"tandrel"}},

    // --- The tool window ----------------------------------------------------
    {TextId::ToolCaption, kShown, {u"Tandrel"}},
    {TextId::ActiveBox, kShown, {u"   active"}},
    {TextId::ActivityLabel, kShown, {u"activity"}},
    {TextId::ExitButton, kShown, {u"Exit"}},

    // --- The configuration window -------------------------------------------
    {TextId::ConfigurationCaption, kShown, {u"Configuration"}},
    {TextId::WindowTitle, kShown, {u"Tandrel DMX Channels"}},
    {TextId::OkButton, kShown, {u"OK"}},
    {TextId::HelpButton, kShown, {u"Help"}},
    {TextId::TestBox, kShown, {u"Test"}},
    {TextId::SaveButton, kShown, {u"Save"}},
    {TextId::LoadButton, kShown, {u"Load"}},
    {TextId::KeepWithProjectBox, kShown, {u"Keep with project"}},
    {TextId::TestSliderTooltip, kShown, {u"DMX-Value"}},

    // --- The route editor ---------------------------------------------------
    {TextId::EditorCaption, kShown, {u"AddChannel"}},
    {TextId::AddButton, kShown, {u"Add"}},
    {TextId::ModifyButton, kShown, {u"Modify"}},
    {TextId::CloseButton, kShown, {u"Close"}},
    {TextId::SourceLabel, kShown, {u"Base-Channel"}},
    {TextId::TargetLabel, kShown, {u"Tandrel-Channel"}},
    {TextId::ScaleLabel, kShown, {u"Scale {low}-{high}%"}},
    {TextId::OffsetLabel, kShown, {u"Offset {low}/{high}"}},
    {TextId::InvertLabel, kShown, {u"Invert"}},
    {TextId::LowLabel, kShown, {u"Low"}},
    {TextId::HighLabel, kShown, {u"High"}},
    {TextId::CurveLabel, kShown, {u"Curve"}},
    {TextId::NameLabel, kShown, {u"Name"}},
    {TextId::CountLabel, kShown, {u"Count"}},

    // --- The help window ----------------------------------------------------
    {TextId::HelpCaption, kShown, {u"Form1"}},
    {TextId::HelpText, kShown, {kHelpEnglish, kHelpGerman}},

    // --- The file dialogs ---------------------------------------------------
    {TextId::LoadDialogTitle, kShown, {u"Load Tandrel ..."}},
    {TextId::SaveDialogTitle, kShown, {u"Save Tandrel ..."}},
    {TextId::RouteFileFilter, kShown, {u"Tandrel (*{extension})"}},

    // --- Written into route files: the same in every language ---------------
    {TextId::InvertMark, kStored, {u"INV"}},
    {TextId::CurveShortSquare, kStored, {u"sq"}},
    {TextId::CurveShortRoot, kStored, {u"root"}},
    {TextId::CurveShortS, kStored, {u"s"}},
    {TextId::CurveShortPoints, kStored, {u"pts"}},
    {TextId::CurveLinear, kStored, {u"linear"}},
    {TextId::CurveSquare, kStored, {u"square"}},
    {TextId::CurveRoot, kStored, {u"root"}},
    {TextId::CurveS, kStored, {u"s"}},

    // --- Message boxes: the configuration window and the route editor -------
    {TextId::NoRoutes, kShown, {u"no tandrels entered, plugin disabled"}},
    {TextId::NoItemSelected, kShown, {u"no item selected !"}},
    {TextId::Recursion, kShown, {u"Wiring Output to input is not allowed (recursion) !"}},
    {TextId::TargetTaken, kShown, {u"Tandrel Output not allowed !"}},
    {TextId::SettingsSaved, kShown, {u"Settings saved"}},
    {TextId::LineWithoutRoute,
     kShown,
     {u"This line has no route in the table, so it cannot be modified."}},
    // {source} and {target}: the editor's labels of the two channel lists.
    {TextId::NoChannelChosen, kShown, {u"Choose a {source} and a {target} first."}},
    {TextId::EditedRouteGone,
     kShown,
     {u"The route being modified is no longer in the list; nothing was changed."}},
    // A change to several routes refused: {line} the first refused route's
    // line (from 1), {label} its list line, {why} the route editor's reason.
    {TextId::ManyRoutesRefused, kShown, {u"Line {line}, \"{label}\": {why} No route was changed."}},
    {TextId::ManyRoutesRefusedNoLabel, kShown, {u"Line {line}: {why} No route was changed."}},
    {TextId::ListFull, kShown, {u"The list already holds the most routes it can hold."}},
    {TextId::LimitsRefused,
     kShown,
     {u"Low and High must be whole numbers from {low} to {high}, Low not above High."}},
    {TextId::NameRefused,
     kShown,
     {u"The name may hold up to {most} characters, but no comma and no control character."}},
    {TextId::ModifyCount,
     kShown,
     {u"Count adds a block of routes; set it to 1 to modify a route."}},
    {TextId::CountRefused, kShown, {u"Count must be {range}."}},
    {TextId::BlockPastLastChannel,
     kShown,
     {u"A block of {count} routes from channel {source} onto channel {target} runs past "
      u"channel {last}, the host's last; nothing was added."}},
    // {why}: Recursion or TargetTaken.
    {TextId::BlockRouteRefused,
     kShown,
     {u"Tandrel-Channel {target} (route {position} of the block of {count}): {why} No route "
      u"of the block was added."}},
    {TextId::CurveRefused, kShown, {u"Curve: {reason}."}},
    {TextId::NotEditable, kShown, {u"This route cannot be shown in the editor: {why}."}},
    {TextId::NoChannelsOffered, kShown, {u"the host offers no channels"}},
    {TextId::SourceChannelOutside, kShown, {u"source channel {value} is outside {low}..{high}"}},
    {TextId::TargetChannelOutside, kShown, {u"target channel {value} is outside {low}..{high}"}},

    // --- Message boxes: route files -----------------------------------------
    // {why}: the system's reason, or one of FileTooLarge, FileReadOnly, TooManyRoutes,
    // SystemError.
    {TextId::RoutesNotSaved,
     kShown,
     {u"The routes were not saved to {path}: {why}. The file there, if any, is unchanged."}},
    {TextId::RoutesNotLoadedFrom, kShown, {u"The routes were not loaded from {path}: {why}."}},
    // {reason}: one of the route file's refusals below.
    {TextId::RoutesNotLoadedAtLine,
     kShown,
     {u"The routes were not loaded: line {line} of {path}: {reason}."}},
    {TextId::FileTooLarge, kShown, {u"the file is too large"}},
    {TextId::FileReadOnly, kShown, {u"the file is read-only"}},
    {TextId::TooManyRoutes, kShown, {u"there are too many routes"}},
    {TextId::SystemError, kShown, {u"error {code}"}},

    // --- Message boxes: routes kept with the project ------------------------
    // {box}: the configuration window's KeepWithProjectBox.
    {TextId::ProjectWithoutFile,
     kShown,
     {u"This project has not been saved yet, so there is no place to keep its routes. "
      u"Save the project in the host first, then tick \"{box}\" again."}},
    {TextId::ProjectUnreadable,
     kShown,
     {u"The host's project could not be read, so the routes cannot be kept with it."}},
    {TextId::StopKeepingQuestion,
     kShown,
     {u"Stop keeping the routes with the project?\n\nThe project's route file\n{path}\nwill "
      u"be deleted. The routes stay loaded."}},
    // "Save" onto a file that is there; No is the default answer.
    {TextId::ReplaceFileQuestion,
     kShown,
     {u"{path} already exists.\n\nDo you want to replace it?"}},
    {TextId::KeepingFailed,
     kShown,
     {u"The routes could not be written to {path}: {why}. They are not kept with the "
      u"project."}},
    {TextId::DeletingFailed,
     kShown,
     {u"The project's route file {path} could not be deleted: {why}. The routes are still "
      u"kept with the project."}},

    // --- Reasons shared with tandrel-routes (which prints them in English) ----
    {TextId::WholeNumberRange, kShown, {u"a whole number from {low} to {high}"}},
    {TextId::ScaleOutsideSlider,
     kShown,
     {u"scale {value}% is outside the route editor's {low}..{high}%"}},
    {TextId::OffsetOutsideSlider,
     kShown,
     {u"offset {value} is outside the route editor's {low}..{high}"}},
    // A route file's refusals. {text}, {field}, {key}: the file's own text;
    // {range}: WholeNumberRange.
    {TextId::FileEmpty, kShown, {u"the file is empty"}},
    {TextId::FirstLineNotIndex,
     kShown,
     {u"the first line \"{text}\" is not the highest route index, {range}"}},
    {TextId::FileEndsEarly,
     kShown,
     {u"the file ends after {read} of the {count} routes the first line announces"}},
    {TextId::RouteLineEmpty, kShown, {u"the route line is empty"}},
    {TextId::RouteLineOneField,
     kShown,
     {u"the route line has {count} field where a route has {full} (or {short} without offset "
      u"and invert)"}},
    {TextId::RouteLineFields,
     kShown,
     {u"the route line has {count} fields where a route has {full} (or {short} without "
      u"offset and invert)"}},
    {TextId::SourceChannelNotNumber, kShown, {u"the source channel \"{text}\" is not {range}"}},
    {TextId::ScaleNotNumber, kShown, {u"the scale \"{text}\" is not {range}"}},
    {TextId::TargetChannelNotNumber, kShown, {u"the target channel \"{text}\" is not {range}"}},
    {TextId::OffsetNotNumber, kShown, {u"the offset \"{text}\" is not {range}"}},
    {TextId::InvertNotWord, kShown, {u"the invert field \"{text}\" is not True, False or {range}"}},
    // {key}: low or high, as route files write it.
    {TextId::LimitNotNumber, kShown, {u"the {key} limit \"{text}\" is not {range}"}},
    {TextId::UnknownKey,
     kShown,
     {u"the field \"{field}\" has the unknown key \"{key}\" (known: {keys})"}},
    {TextId::KeyTwice, kShown, {u"the key \"{key}\" appears twice"}},
    {TextId::NameNotValid,
     kShown,
     {u"the name \"{text}\" is longer than {most} characters or holds a control character"}},
    {TextId::LowAboveHigh, kShown, {u"the low limit {low} is above the high limit {high}"}},
    {TextId::ActiveNotValid, kShown, {u"the field active={value} is not active=1 or active=0"}},
    // A curve's refusals. {names}: the curve names, as route files write them.
    {TextId::CurveNotAscii,
     kShown,
     {u"the curve is not {names} or a point table like 0:0;128:40;255:255"}},
    {TextId::CurveNotKnown,
     kShown,
     {u"the curve \"{curve}\" is not {names} or a point table like 0:0;128:40;255:255"}},
    {TextId::CurveTooManyPoints, kShown, {u"the curve \"{curve}\" has more than {most} points"}},
    {TextId::CurvePointNotLevels,
     kShown,
     {u"the curve's point \"{point}\" is not in:out with both from {low} to {high}"}},
    // {why}: one of the point table's refusals below.
    {TextId::CurveBadPoints, kShown, {u"the curve \"{curve}\": {why}"}},
    {TextId::PointCountWrong,
     kShown,
     {u"a point table holds {least} to {most} points, not {count}"}},
    {TextId::PointsOutOfOrder,
     kShown,
     {u"the points are out of order: input {input} follows {previous} (inputs must rise)"}},
    {TextId::FirstPointInput, kShown, {u"the first point's input must be {low}"}},
    {TextId::LastPointInput, kShown, {u"the last point's input must be {high}"}},
};

// Every id has its row, in the enum's order; every Shown row has its text in
// English and in every whole column, and a Stored row its one text only.
consteval bool TableIsWhole() {
  if (std::size(kTable) != kTextCount || !kWholeColumn[0]) return false;
  for (size_t i = 0; i < kTextCount; ++i) {
    const TextRow& row = kTable[i];
    if (static_cast<size_t>(row.id) != i || row.text[0].empty()) return false;
    for (size_t language = 1; language < kLanguageCount; ++language) {
      const bool empty = row.text[language].empty();
      if (row.use == kStored ? !empty : empty && kWholeColumn[language]) return false;
    }
  }
  return true;
}
static_assert(TableIsWhole(), "a row is missing, out of order, or without a language's text");

std::atomic<Language> g_language{Language::English};

}  // namespace

TextUse UseOf(TextId id) { return kTable[static_cast<size_t>(id)].use; }

std::u16string_view Text(TextId id, Language language) {
  const TextRow& row = kTable[static_cast<size_t>(id)];
  const std::u16string_view text = row.text[static_cast<size_t>(language)];
  return text.empty() ? row.text[0] : text;
}

std::u16string_view Text(TextId id) { return Text(id, LanguageInUse()); }

void UseLanguage(Language language) { g_language.store(language, std::memory_order_relaxed); }

Language LanguageInUse() { return g_language.load(std::memory_order_relaxed); }

}  // namespace tandrel::text
