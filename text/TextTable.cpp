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

// Whether each language's column has a text in every Shown row: English and
// German both are whole.
constexpr std::array<bool, kLanguageCount> kWholeColumn{true, true};

constexpr TextRow kTable[] = {
    // --- The message box ----------------------------------------------------
    {TextId::MessageCaption, kShown, {u"tandrel", u"tandrel"}},

    // --- The tool window ----------------------------------------------------
    {TextId::ToolCaption, kShown, {u"Tandrel", u"Tandrel"}},
    {TextId::ActiveBox, kShown, {u"   active", u"   aktiv"}},
    {TextId::ActivityLabel, kShown, {u"activity", u"Aktivität"}},
    {TextId::ExitButton, kShown, {u"Exit", u"Schließen"}},

    // --- The configuration window -------------------------------------------
    {TextId::ConfigurationCaption, kShown, {u"Configuration", u"Konfiguration"}},
    {TextId::WindowTitle, kShown, {u"Tandrel DMX Channels", u"Tandrel DMX-Kanäle"}},
    {TextId::OkButton, kShown, {u"OK", u"OK"}},
    {TextId::HelpButton, kShown, {u"Help", u"Hilfe"}},
    {TextId::TestBox, kShown, {u"Test", u"Test"}},
    {TextId::SaveButton, kShown, {u"Save", u"Speichern"}},
    {TextId::LoadButton, kShown, {u"Load", u"Laden"}},
    {TextId::KeepWithProjectBox, kShown, {u"Keep with project", u"Mit Projekt speichern"}},
    {TextId::TestSliderTooltip, kShown, {u"DMX-Value", u"DMX-Wert"}},
    // "+" has no key: Add shows none.
    {TextId::MenuAdd, kShown, {u"&Add", u"&Hinzufügen"}},
    {TextId::MenuModify, kShown, {u"&Modify\tEnter", u"Ä&ndern\tEingabe"}},
    {TextId::MenuRemove, kShown, {u"&Remove\tDel", u"&Entfernen\tEntf"}},
    {TextId::MenuUndo, kShown, {u"&Undo\tCtrl+Z", u"&Rückgängig\tStrg+Z"}},
    {TextId::MenuRedo, kShown, {u"Re&do\tCtrl+Y", u"&Wiederholen\tStrg+Y"}},
    {TextId::MenuFind, kShown, {u"&Find...\tCtrl+F", u"&Suchen...\tStrg+F"}},
    {TextId::MenuSelectAll, kShown, {u"Select a&ll\tCtrl+A", u"&Alles markieren\tStrg+A"}},

    // --- The find box -------------------------------------------------------
    {TextId::FindCaption, kShown, {u"Find", u"Suchen"}},
    {TextId::FindLabel, kShown, {u"Channel or text:", u"Kanal oder Text:"}},
    {TextId::FindButton, kShown, {u"Find", u"Suchen"}},
    {TextId::FindBlank, kShown, {u"Type a channel or a text.", u"Kanal oder Text eingeben."}},
    {TextId::FindNone, kShown, {u"No route matches.", u"Keine Route passt."}},
    {TextId::FindOne, kShown, {u"1 route matches.", u"1 Route passt."}},
    {TextId::FindMany, kShown, {u"{count} routes match.", u"{count} Routen passen."}},
    {TextId::FindPosition,
     kShown,
     {u"Match {position} of {count}.", u"Treffer {position} von {count}."}},

    // --- The route editor ---------------------------------------------------
    {TextId::EditorCaption, kShown, {u"AddChannel", u"Routen-Editor"}},
    {TextId::AddButton, kShown, {u"Add", u"Hinzufügen"}},
    {TextId::ModifyButton, kShown, {u"Modify", u"Ändern"}},
    {TextId::CloseButton, kShown, {u"Close", u"Schließen"}},
    {TextId::SourceLabel, kShown, {u"Base-Channel", u"Quellkanal"}},
    {TextId::TargetLabel, kShown, {u"Tandrel-Channel", u"Zielkanal"}},
    {TextId::ScaleLabel, kShown, {u"Scale {low}-{high}%", u"Skalierung {low}-{high} %"}},
    {TextId::OffsetLabel, kShown, {u"Offset {low}/{high}", u"Versatz {low}/{high}"}},
    {TextId::InvertLabel, kShown, {u"Invert", u"Invertiert"}},
    {TextId::LowLabel, kShown, {u"Low", u"Untergrenze"}},
    {TextId::HighLabel, kShown, {u"High", u"Obergrenze"}},
    {TextId::CurveLabel, kShown, {u"Curve", u"Kurve"}},
    {TextId::NameLabel, kShown, {u"Name", u"Name"}},
    {TextId::CountLabel, kShown, {u"Count", u"Anzahl"}},

    // --- The help window ----------------------------------------------------
    {TextId::HelpCaption, kShown, {u"Form1", u"Tandrel-Hilfe"}},
    {TextId::HelpText, kShown, {kHelpEnglish, kHelpGerman}},

    // --- The file dialogs ---------------------------------------------------
    {TextId::LoadDialogTitle, kShown, {u"Load Tandrel ...", u"Tandrel-Routen laden ..."}},
    {TextId::SaveDialogTitle, kShown, {u"Save Tandrel ...", u"Tandrel-Routen speichern ..."}},
    {TextId::RouteFileFilter,
     kShown,
     {u"Tandrel (*{extension})", u"Tandrel-Routen (*{extension})"}},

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
    {TextId::NoRoutes,
     kShown,
     {u"no tandrels entered, plugin disabled",
      u"Keine Routen eingetragen, Plug-in ausgeschaltet."}},
    {TextId::NoItemSelected, kShown, {u"no item selected !", u"Keine Route ausgewählt!"}},
    {TextId::Recursion,
     kShown,
     {u"Wiring Output to input is not allowed (recursion) !",
      u"Ein Zielkanal darf kein Quellkanal sein (Rekursion)!"}},
    {TextId::TargetTaken,
     kShown,
     {u"Tandrel Output not allowed !", u"Dieser Zielkanal ist schon belegt!"}},
    {TextId::SettingsSaved, kShown, {u"Settings saved", u"Routen gespeichert."}},
    {TextId::LineWithoutRoute,
     kShown,
     {u"This line has no route in the table, so it cannot be modified.",
      u"Zu dieser Zeile gibt es keine Route in der Tabelle; sie lässt sich nicht ändern."}},
    // {source} and {target}: the editor's labels of the two channel lists.
    {TextId::NoChannelChosen,
     kShown,
     {u"Choose a {source} and a {target} first.",
      u"Wählen Sie zuerst einen {source} und einen {target}."}},
    {TextId::EditedRouteGone,
     kShown,
     {u"The route being modified is no longer in the list; nothing was changed.",
      u"Die bearbeitete Route steht nicht mehr in der Liste; es wurde nichts geändert."}},
    // A change to several routes refused: {line} the first refused route's
    // line (from 1), {label} its list line, {why} the route editor's reason.
    {TextId::ManyRoutesRefused,
     kShown,
     {u"Line {line}, \"{label}\": {why} No route was changed.",
      u"Zeile {line}, „{label}“: {why} Es wurde keine Route geändert."}},
    {TextId::ManyRoutesRefusedNoLabel,
     kShown,
     {u"Line {line}: {why} No route was changed.",
      u"Zeile {line}: {why} Es wurde keine Route geändert."}},
    // A change to several routes whose line {line} (from 1) went from the
    // list while the editor showed them.
    {TextId::ManyRoutesLineGone,
     kShown,
     {u"Line {line} is no longer in the list; no route was changed.",
      u"Zeile {line} steht nicht mehr in der Liste; es wurde keine Route geändert."}},
    {TextId::ListFull,
     kShown,
     {u"The list already holds the most routes it can hold.",
      u"Die Liste enthält schon so viele Routen, wie sie fassen kann."}},
    {TextId::LimitsRefused,
     kShown,
     {u"Low and High must be whole numbers from {low} to {high}, Low not above High.",
      u"Untergrenze und Obergrenze müssen ganze Zahlen von {low} bis {high} sein, die Untergrenze "
      u"nicht über der Obergrenze."}},
    {TextId::NameRefused,
     kShown,
     {u"The name may hold up to {most} characters, but no comma and no control character.",
      u"Der Name darf bis zu {most} Zeichen lang sein, aber kein Komma und kein Steuerzeichen "
      u"enthalten."}},
    {TextId::ModifyCount,
     kShown,
     {u"Count adds a block of routes; set it to 1 to modify a route.",
      u"„Anzahl“ fügt einen Block von Routen hinzu; setzen Sie sie auf 1, um eine Route zu "
      u"ändern."}},
    {TextId::CountRefused, kShown, {u"Count must be {range}.", u"Die Anzahl muss {range} sein."}},
    {TextId::BlockPastLastChannel,
     kShown,
     {u"A block of {count} routes from channel {source} onto channel {target} runs past "
      u"channel {last}, the host's last; nothing was added.",
      u"Ein Block von {count} Routen von Kanal {source} auf Kanal {target} reicht über Kanal "
      u"{last} hinaus, den letzten der Lichtsteuerung; es wurde nichts hinzugefügt."}},
    // {why}: Recursion or TargetTaken.
    {TextId::BlockRouteRefused,
     kShown,
     {u"Tandrel-Channel {target} (route {position} of the block of {count}): {why} No route "
      u"of the block was added.",
      u"Zielkanal {target} (Route {position} von {count} im Block): {why} Keine Route des Blocks "
      u"wurde hinzugefügt."}},
    {TextId::CurveRefused, kShown, {u"Curve: {reason}.", u"Kurve: {reason}."}},
    {TextId::NotEditable,
     kShown,
     {u"This route cannot be shown in the editor: {why}.",
      u"Diese Route lässt sich im Routen-Editor nicht anzeigen: {why}."}},
    {TextId::NoChannelsOffered,
     kShown,
     {u"the host offers no channels", u"die Lichtsteuerung bietet keine Kanäle an"}},
    {TextId::SourceChannelOutside,
     kShown,
     {u"source channel {value} is outside {low}..{high}",
      u"der Quellkanal {value} liegt außerhalb von {low}..{high}"}},
    {TextId::TargetChannelOutside,
     kShown,
     {u"target channel {value} is outside {low}..{high}",
      u"der Zielkanal {value} liegt außerhalb von {low}..{high}"}},

    // --- Message boxes: route files -----------------------------------------
    // {why}: the system's reason, or one of FileTooLarge, FileReadOnly, TooManyRoutes,
    // SystemError.
    {TextId::RoutesNotSaved,
     kShown,
     {u"The routes were not saved to {path}: {why}. The file there, if any, is unchanged.",
      u"Die Routen wurden nicht in {path} gespeichert: {why}. Eine Datei, die dort liegt, bleibt "
      u"unverändert."}},
    {TextId::RoutesNotLoadedFrom,
     kShown,
     {u"The routes were not loaded from {path}: {why}.",
      u"Die Routen wurden nicht aus {path} geladen: {why}."}},
    // {reason}: one of the route file's refusals below.
    {TextId::RoutesNotLoadedAtLine,
     kShown,
     {u"The routes were not loaded: line {line} of {path}: {reason}.",
      u"Die Routen wurden nicht geladen: Zeile {line} von {path}: {reason}."}},
    {TextId::FileTooLarge, kShown, {u"the file is too large", u"die Datei ist zu groß"}},
    {TextId::FileReadOnly, kShown, {u"the file is read-only", u"die Datei ist schreibgeschützt"}},
    {TextId::TooManyRoutes, kShown, {u"there are too many routes", u"es sind zu viele Routen"}},
    {TextId::SystemError, kShown, {u"error {code}", u"Fehler {code}"}},

    // --- Message boxes: routes kept with the project ------------------------
    // {box}: the configuration window's KeepWithProjectBox.
    {TextId::ProjectWithoutFile,
     kShown,
     {u"This project has not been saved yet, so there is no place to keep its routes. "
      u"Save the project in the host first, then tick \"{box}\" again.",
      u"Dieses Projekt ist noch nicht gespeichert, daher gibt es keinen Ort für seine Routen. "
      u"Speichern Sie das Projekt zuerst in der Lichtsteuerung und kreuzen Sie dann „{box}“ erneut "
      u"an."}},
    {TextId::ProjectUnreadable,
     kShown,
     {u"The host's project could not be read, so the routes cannot be kept with it.",
      u"Das Projekt der Lichtsteuerung ließ sich nicht lesen; die Routen können nicht mit ihm "
      u"gespeichert werden."}},
    {TextId::StopKeepingQuestion,
     kShown,
     {u"Stop keeping the routes with the project?\n\nThe project's route file\n{path}\nwill "
      u"be deleted. The routes stay loaded.",
      u"Routen nicht mehr mit dem Projekt speichern?\n\nDie Routendatei des Projekts\n{path}\nwird "
      u"gelöscht. Die Routen bleiben geladen."}},
    // "Save" onto a file that is there; No is the default answer.
    {TextId::ReplaceFileQuestion,
     kShown,
     {u"{path} already exists.\n\nDo you want to replace it?",
      u"{path} ist bereits vorhanden.\n\nMöchten Sie die Datei ersetzen?"}},
    {TextId::KeepingFailed,
     kShown,
     {u"The routes could not be written to {path}: {why}. They are not kept with the "
      u"project.",
      u"Die Routen konnten nicht in {path} geschrieben werden: {why}. Sie werden nicht mit dem "
      u"Projekt gespeichert."}},
    {TextId::DeletingFailed,
     kShown,
     {u"The project's route file {path} could not be deleted: {why}. The routes are still "
      u"kept with the project.",
      u"Die Routendatei des Projekts {path} ließ sich nicht löschen: {why}. Die Routen werden "
      u"weiter mit dem Projekt gespeichert."}},

    // --- Reasons shared with tandrel-routes (which prints them in English) ----
    {TextId::WholeNumberRange,
     kShown,
     {u"a whole number from {low} to {high}", u"eine ganze Zahl von {low} bis {high}"}},
    {TextId::ScaleOutsideSlider,
     kShown,
     {u"scale {value}% is outside the route editor's {low}..{high}%",
      u"die Skalierung {value} % liegt außerhalb von {low}..{high} %, dem Bereich des "
      u"Routen-Editors"}},
    {TextId::OffsetOutsideSlider,
     kShown,
     {u"offset {value} is outside the route editor's {low}..{high}",
      u"der Versatz {value} liegt außerhalb von {low}..{high}, dem Bereich des Routen-Editors"}},
    // A route file's refusals. {text}, {field}, {key}: the file's own text;
    // {range}: WholeNumberRange.
    {TextId::FileEmpty, kShown, {u"the file is empty", u"die Datei ist leer"}},
    {TextId::FirstLineNotIndex,
     kShown,
     {u"the first line \"{text}\" is not the highest route index, {range}",
      u"die erste Zeile „{text}“ ist nicht der höchste Routenindex, {range}"}},
    {TextId::FileEndsEarly,
     kShown,
     {u"the file ends after {read} of the {count} routes the first line announces",
      u"die Datei endet nach {read} der {count} Routen, die die erste Zeile ankündigt"}},
    {TextId::RouteLineEmpty, kShown, {u"the route line is empty", u"die Routenzeile ist leer"}},
    {TextId::RouteLineOneField,
     kShown,
     {u"the route line has {count} field where a route has {full} (or {short} without offset "
      u"and invert)",
      u"die Routenzeile hat {count} Feld, eine Route hat {full} (oder {short} ohne Versatz und "
      u"Invertierung)"}},
    {TextId::RouteLineFields,
     kShown,
     {u"the route line has {count} fields where a route has {full} (or {short} without "
      u"offset and invert)",
      u"die Routenzeile hat {count} Felder, eine Route hat {full} (oder {short} ohne Versatz und "
      u"Invertierung)"}},
    {TextId::SourceChannelNotNumber,
     kShown,
     {u"the source channel \"{text}\" is not {range}",
      u"der Quellkanal „{text}“ muss {range} sein"}},
    {TextId::ScaleNotNumber,
     kShown,
     {u"the scale \"{text}\" is not {range}", u"die Skalierung „{text}“ muss {range} sein"}},
    {TextId::TargetChannelNotNumber,
     kShown,
     {u"the target channel \"{text}\" is not {range}",
      u"der Zielkanal „{text}“ muss {range} sein"}},
    {TextId::OffsetNotNumber,
     kShown,
     {u"the offset \"{text}\" is not {range}", u"der Versatz „{text}“ muss {range} sein"}},
    {TextId::InvertNotWord,
     kShown,
     {u"the invert field \"{text}\" is not True, False or {range}",
      u"das Feld für die Invertierung „{text}“ ist weder True noch False noch {range}"}},
    // {key}: low or high, as route files write it.
    {TextId::LimitNotNumber,
     kShown,
     {u"the {key} limit \"{text}\" is not {range}",
      u"der Wert „{text}“ der Grenze {key} muss {range} sein"}},
    {TextId::UnknownKey,
     kShown,
     {u"the field \"{field}\" has the unknown key \"{key}\" (known: {keys})",
      u"das Feld „{field}“ hat den unbekannten Schlüssel „{key}“ (bekannt: {keys})"}},
    {TextId::KeyTwice,
     kShown,
     {u"the key \"{key}\" appears twice", u"der Schlüssel „{key}“ kommt zweimal vor"}},
    {TextId::NameNotValid,
     kShown,
     {u"the name \"{text}\" is longer than {most} characters or holds a control character",
      u"der Name „{text}“ ist länger als {most} Zeichen oder enthält ein Steuerzeichen"}},
    {TextId::LowAboveHigh,
     kShown,
     {u"the low limit {low} is above the high limit {high}",
      u"die Untergrenze {low} liegt über der Obergrenze {high}"}},
    {TextId::ActiveNotValid,
     kShown,
     {u"the field active={value} is not active=1 or active=0",
      u"das Feld active={value} ist weder active=1 noch active=0"}},
    // A curve's refusals. {names}: the curve names, as route files write them.
    {TextId::CurveNotAscii,
     kShown,
     {u"the curve is not {names} or a point table like 0:0;128:40;255:255",
      u"die Kurve ist weder {names} noch eine Punkttabelle wie 0:0;128:40;255:255"}},
    {TextId::CurveNotKnown,
     kShown,
     {u"the curve \"{curve}\" is not {names} or a point table like 0:0;128:40;255:255",
      u"die Kurve „{curve}“ ist weder {names} noch eine Punkttabelle wie 0:0;128:40;255:255"}},
    {TextId::CurveTooManyPoints,
     kShown,
     {u"the curve \"{curve}\" has more than {most} points",
      u"die Kurve „{curve}“ hat mehr als {most} Punkte"}},
    {TextId::CurvePointNotLevels,
     kShown,
     {u"the curve's point \"{point}\" is not in:out with both from {low} to {high}",
      u"der Kurvenpunkt „{point}“ hat nicht die Form Eingang:Ausgang mit Werten von {low} bis "
      u"{high}"}},
    // {why}: one of the point table's refusals below.
    {TextId::CurveBadPoints,
     kShown,
     {u"the curve \"{curve}\": {why}", u"die Kurve „{curve}“: {why}"}},
    {TextId::PointCountWrong,
     kShown,
     {u"a point table holds {least} to {most} points, not {count}",
      u"eine Punkttabelle hat {least} bis {most} Punkte, nicht {count}"}},
    {TextId::PointsOutOfOrder,
     kShown,
     {u"the points are out of order: input {input} follows {previous} (inputs must rise)",
      u"die Punkte sind nicht geordnet: Eingang {input} folgt auf {previous} (die Eingänge müssen "
      u"steigen)"}},
    {TextId::FirstPointInput,
     kShown,
     {u"the first point's input must be {low}", u"der Eingang des ersten Punkts muss {low} sein"}},
    {TextId::LastPointInput,
     kShown,
     {u"the last point's input must be {high}",
      u"der Eingang des letzten Punkts muss {high} sein"}},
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
