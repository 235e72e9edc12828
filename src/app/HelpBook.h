// The help: one HTML page beside the program, made from the user guide when the program is
// built, with an anchor for each heading. A help context names the heading it opens at.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

namespace helpmsg {
inline constexpr std::string_view kNotAvailable = "Help not available.";
}

// The page, relative to the program's folder.
inline constexpr std::string_view kHelpPage = "help/orvane.html";

// "Read  HELP" opens the help at this context.
inline constexpr int kHelpContents = 110;

// The heading anchor a context opens at; an unknown context opens the page's top.
std::string HelpAnchorFor(int context);

// The anchor of a heading as the page carries it: lower case, blanks as "-", other
// punctuation left out ("Where the data live" -> "where-the-data-live").
std::string HelpAnchorOf(std::string_view heading);

}  // namespace orvane
