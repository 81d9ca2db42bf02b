// Texts: every text the plug-in shows, each named by a TextId and written
// once in the table of TextTable.cpp (a column per language), looked up
// through Text(). Window captions, labels, buttons, check boxes, the
// tooltip, the words of a route's list line, message boxes, the file
// dialogs' titles and filter, the help window's text, and the reasons a
// route file or a typed curve is refused.
//
// A text that quotes a number or another text is a pattern with named
// parts, "the file ends after {read} of the {count} routes ...", filled in
// by Format or Render (Message.h); a language puts the parts where its word
// order wants them. Numbers the plug-in checks against (channel ranges,
// DMX levels, the longest name) are parts filled from their named limits,
// never written into a text (the help's prose alone spells them out).
//
// The language in use is set with UseLanguage, once per load of the
// library, to the one Language.h chooses; until then, and in every program
// that never sets one, it is English.
// tandrel-routes prints the reasons it shares with the plug-in (a route
// file's refusals, the route editor's slider ranges) always in English,
// asking for them with Language::English: its output does not change with
// the plug-in's language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/Language.h"

namespace tandrel::text {

// The table has a column for each Language, in the order of the enum.
inline constexpr size_t kLanguageCount = static_cast<size_t>(Language::German) + 1;

enum class TextId : uint16_t {
  // --- The message box ------------------------------------------------------
  MessageCaption,

  // --- The tool window ----------------------------------------------------
  ToolCaption,
  ActiveBox,
  ActivityLabel,
  ExitButton,

  // --- The configuration window -------------------------------------------
  ConfigurationCaption,
  WindowTitle,  // the configuration and help windows' title line
  OkButton,
  HelpButton,
  TestBox,
  SaveButton,
  LoadButton,
  KeepWithProjectBox,
  TestSliderTooltip,
  // The list's context menu: each item's text, its key after a tab.
  MenuAdd,
  MenuModify,
  MenuRemove,
  MenuUndo,
  MenuRedo,
  MenuFind,
  MenuSelectAll,

  // --- The find box -------------------------------------------------------
  FindCaption,
  FindLabel,
  FindButton,
  FindBlank,     // Enter with nothing typed
  FindNone,      // nothing matches
  FindOne,       // one line matches
  FindMany,      // {count}
  FindPosition,  // F3: {position} {count}

  // --- The route editor ---------------------------------------------------
  EditorCaption,
  AddButton,
  ModifyButton,
  CloseButton,  // the route editor's and the help window's
  SourceLabel,
  TargetLabel,
  ScaleLabel,   // {low} {high}
  OffsetLabel,  // {low} {high}
  InvertLabel,
  LowLabel,
  HighLabel,
  CurveLabel,
  NameLabel,
  CountLabel,

  // --- The help window ----------------------------------------------------
  HelpCaption,
  HelpText,  // text/HelpText.h

  // --- The file dialogs ---------------------------------------------------
  LoadDialogTitle,
  SaveDialogTitle,
  RouteFileFilter,  // {extension}

  // --- Written into route files: the same in every language ---------------
  // A route's list line is its label, which route files keep; the curve
  // names are what route files and the curve box hold.
  InvertMark,
  CurveShortSquare,
  CurveShortRoot,
  CurveShortS,
  CurveShortPoints,
  CurveLinear,
  CurveSquare,
  CurveRoot,
  CurveS,

  // --- Message boxes: the configuration window and the route editor -------
  NoRoutes,
  NoItemSelected,
  Recursion,
  TargetTaken,
  SettingsSaved,
  LineWithoutRoute,
  NoChannelChosen,  // {source} {target}
  EditedRouteGone,
  ManyRoutesRefused,         // {line} {label} {why}
  ManyRoutesRefusedNoLabel,  // {line} {why}
  ManyRoutesLineGone,        // {line}
  ListFull,
  LimitsRefused,  // {low} {high}
  NameRefused,    // {most}
  ModifyCount,
  CountRefused,          // {range}
  BlockPastLastChannel,  // {count} {source} {target} {last}
  BlockRouteRefused,     // {target} {position} {count} {why}
  CurveRefused,          // {reason}
  NotEditable,           // {why}
  NoChannelsOffered,
  SourceChannelOutside,  // {value} {low} {high}
  TargetChannelOutside,  // {value} {low} {high}

  // --- Message boxes: route files -------------------------------------------
  RoutesNotSaved,         // {path} {why}
  RoutesNotLoadedFrom,    // {path} {why}
  RoutesNotLoadedAtLine,  // {line} {path} {reason}
  FileTooLarge,
  FileReadOnly,
  TooManyRoutes,
  SystemError,  // {code}

  // --- Message boxes: routes kept with the project --------------------------
  ProjectWithoutFile,  // {box}
  ProjectUnreadable,
  StopKeepingQuestion,  // {path}
  ReplaceFileQuestion,  // {path}
  KeepingFailed,        // {path} {why}
  DeletingFailed,       // {path} {why}

  // --- Reasons shared with tandrel-routes (which prints them in English) ----
  WholeNumberRange,     // {low} {high}
  ScaleOutsideSlider,   // {value} {low} {high}
  OffsetOutsideSlider,  // {value} {low} {high}
  // A route file's refusals, after "line <n> of <file>: ".
  FileEmpty,
  FirstLineNotIndex,  // {text} {range}
  FileEndsEarly,      // {read} {count}
  RouteLineEmpty,
  RouteLineOneField,       // {count} {full} {short}
  RouteLineFields,         // {count} {full} {short}
  SourceChannelNotNumber,  // {text} {range}
  ScaleNotNumber,          // {text} {range}
  TargetChannelNotNumber,  // {text} {range}
  OffsetNotNumber,         // {text} {range}
  InvertNotWord,           // {text} {range}
  LimitNotNumber,          // {key} {text} {range}
  UnknownKey,              // {field} {key} {keys}
  KeyTwice,                // {key}
  NameNotValid,            // {text} {most}
  LowAboveHigh,            // {low} {high}
  ActiveNotValid,          // {value}
  // A curve's refusals, in a route file and in the route editor's curve box.
  CurveNotAscii,        // {names}
  CurveNotKnown,        // {curve} {names}
  CurveTooManyPoints,   // {curve} {most}
  CurvePointNotLevels,  // {point} {low} {high}
  CurveBadPoints,       // {curve} {why}
  PointCountWrong,      // {least} {most} {count}
  PointsOutOfOrder,     // {input} {previous}
  FirstPointInput,      // {low}
  LastPointInput,       // {high}

  kCount
};
inline constexpr size_t kTextCount = static_cast<size_t>(TextId::kCount);

// Whether a text is shown in the plug-in's language or, written into route
// files, the same in every language.
enum class TextUse : uint8_t { Shown, Stored };
TextUse UseOf(TextId id);

// The text of id in language (a Stored text: the one text it has; a
// language whose column is still being written: English where it has no
// text yet). The view's data ends with a null character: the table holds
// literals.
std::u16string_view Text(TextId id, Language language);
// The same in the plug-in's language.
std::u16string_view Text(TextId id);

// The plug-in's language from now on; for the library as it loads.
void UseLanguage(Language language);
Language LanguageInUse();

}  // namespace tandrel::text
