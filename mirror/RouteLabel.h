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

// Decimal text of a number, as the editor's channel lists show it.
using text::DecimalText;

}  // namespace tandrel
