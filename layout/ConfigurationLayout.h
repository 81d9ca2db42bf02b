// The configuration window's controls as laid out at its smallest size (the
// size it has always had), in twips, with the edges each keeps as the window
// grows: the route list takes the space; the buttons and the test slider
// keep their places against the right and bottom edges.
#pragma once

#include <array>

#include "layout/Anchoring.h"
#include "layout/TextRoom.h"

namespace tandrel::layout {

// The client area at the window's smallest size, twips.
inline constexpr Extent kConfigurationClientTwips{3444, 5832};

enum class ConfigurationControl {
  Ok,
  Help,
  List,
  Add,
  Remove,
  Test,
  TestSlider,
  TestValue,  // the test slider's number box, above it
  Save,
  Load,
  KeepWithProject,
  Title,
  Level255,  // the test slider's scale: its top,
  Level128,  // its middle
  Level0,    // and its bottom
};

struct ControlLayout {
  ConfigurationControl control;
  Box twips;       // at the smallest size
  unsigned edges;  // Edge flags
};

inline constexpr std::array<ControlLayout, 15> kConfigurationControls{{
    {ConfigurationControl::Ok, {240, 4920, 3012, 372}, kLeftEdge | kRightEdge | kBottomEdge},
    {ConfigurationControl::Help, {2520, 4200, 732, 372}, kRightEdge | kBottomEdge},
    {ConfigurationControl::List,
     {240, 720, 2172, 3312},
     kLeftEdge | kTopEdge | kRightEdge | kBottomEdge},
    {ConfigurationControl::Add, {2640, 720, 492, 492}, kTopEdge | kRightEdge},
    {ConfigurationControl::Remove, {2640, 1440, 492, 492}, kTopEdge | kRightEdge},
    {ConfigurationControl::Test, {2520, 3720, 732, 252}, kTopEdge | kRightEdge},
    {ConfigurationControl::TestSlider, {2520, 2400, 252, 1212}, kTopEdge | kRightEdge},
    {ConfigurationControl::TestValue, {2520, 2040, 732, 288}, kTopEdge | kRightEdge},
    {ConfigurationControl::Save, {360, 4200, 852, 372}, kLeftEdge | kBottomEdge},
    {ConfigurationControl::Load, {1440, 4200, 852, 372}, kLeftEdge | kBottomEdge},
    {ConfigurationControl::KeepWithProject, {240, 5412, 3012, 252}, kLeftEdge | kBottomEdge},
    {ConfigurationControl::Title, {240, 240, 3012, 372}, kLeftEdge | kTopEdge},
    {ConfigurationControl::Level255, {2880, 2400, 372, 252}, kTopEdge | kRightEdge},
    {ConfigurationControl::Level128, {2880, 2880, 372, 252}, kTopEdge | kRightEdge},
    {ConfigurationControl::Level0, {2880, 3360, 372, 252}, kTopEdge | kRightEdge},
}};

}  // namespace tandrel::layout
