// HelpText: the fixed text of the help window, in three sections. Each
// section is its heading on a line of its own, one empty line, then its
// text (paragraphs on lines of their own, no empty line inside a section);
// two empty lines separate sections. Lines end in CR LF, as a multi-line
// EDIT control wants them.
#pragma once

namespace tandrel::ui {

inline constexpr wchar_t kHelpText[] =
    L"Description\r\n"
    L"\r\n"
    L"Tandrel copies the output value of chosen DMX channels onto other DMX channels. "
    L"Each copy is a route from a source channel (the input channel) to a target channel "
    L"(the output channel).\r\n"
    L"On its way the copied value can be changed in three steps, always in this order: "
    L"first it is scaled from 0 to 200 percent (it never goes above 255), then an offset "
    L"from -128 to 128 is added, then the value can be inverted (255 becomes 0, 0 becomes 255).\r\n"
    L"One channel may be copied onto more than one other channel, but the values of two "
    L"source channels cannot be sent to one target channel.\r\n"
    L"A channel that is already a source (an input channel) cannot be made a target (an "
    L"output channel): the host would then recurse into itself, which brings the host "
    L"down.\r\n"
    L"\r\n"
    L"\r\n"
    L"Configuration\r\n"
    L"\r\n"
    L"Tandrel must be configured before it can be used.\r\n"
    L"In the configuration window whole configurations can be loaded (\"Load\") and saved "
    L"(\"Save\").\r\n"
    L"The add button (+) opens the route editor for a new route; the delete button (-) "
    L"removes the selected route; a double-click on a route in the list opens it in the "
    L"route editor to change it. \"OK\" closes the configuration window.\r\n"
    L"\r\n"
    L"\r\n"
    L"Running\r\n"
    L"\r\n"
    L"In Tandrel's own window (the tool window) the plug-in can only be switched on and "
    L"off, with the \"active\" box.\r\n"
    L"The \"activity\" lamp flashes whenever the plug-in copies DMX channels.";

}  // namespace tandrel::ui
