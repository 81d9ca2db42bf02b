// The display text of a route: its list line, the key that ties the line to
// its record, and a field of the configuration file. Its format is fixed:
//   "<S> --> (Ch<T> * <P>%) + <M>"  or  "... %) - <M>" for a negative offset,
// followed by " INV" for an inverted route, e.g. "3 --> (Ch7 * 100%) - 5 INV".
// A route with extras shows them after that in a short form: its limits and
// curve in brackets when either is not the default, then its name, e.g.
// "3 --> (Ch7 * 100%) + 0 [10..200 sq] Front wash L".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mirror/RouteEntry.h"
#include "text/WholeNumber.h"

namespace tandrel {

// source and target are the channel lists' item texts; scale and offset are
// written as plain decimals, the offset by its magnitude after the sign part.
std::u16string FormatRouteLabel(std::u16string_view source, std::u16string_view target,
                                int32_t scale, int32_t offset, bool invert);

// A route as the route editor builds it from its controls: channels, scale,
// offset and invert as given, Label composed from them.
RouteEntry MakeRoute(int32_t source, int32_t target, int32_t scale, int32_t offset, bool invert);

// The short form of route's extras that follows its label: "" for a route
// without extras, else " [<low>..<high> <curve>] <name>", the bracket left out
// when limits and curve are the defaults, the limits or the curve left out of
// it when at their default, the name left out when empty.
std::u16string FormatExtrasText(const RouteEntry& route);

// MakeRoute with extras: the label is FormatRouteLabel's followed by
// FormatExtrasText's.
RouteEntry MakeRoute(int32_t source, int32_t target, int32_t scale, int32_t offset, bool invert,
                     const RouteExtras& extras);

// The label the route editor writes for route's values (channels, scale,
// offset, invert and extras), whatever label the route carries now.
std::u16string EditorLabel(const RouteEntry& route);

// Whether label has the form the route editor writes, for some route: the
// rule part with its numbers as the editor writes them (no sign before a
// channel or scale that is not negative, no leading zeros, "+ 0" for no
// offset), then nothing, or " INV", the extras' bracket and a name as
// FormatExtrasText writes them. "3 --> (Ch7 * 100%) - 5 INV [10..200 sq]
// Front wash L" has it; "Front wash L" and "3 --> (Ch07 * 100%) + 0" do not.
bool IsRouteEditorLabel(std::u16string_view label);

// Decimal text of a number, as the editor's channel lists show it.
using text::DecimalText;

}  // namespace tandrel
