#include "app/HelpBook.h"

#include <cctype>

namespace orvane {

namespace {

struct HelpContext {
    int context;
    const char* anchor;
};

// The dialogs that carry a "Help" button, and the menu entry.
constexpr HelpContext kContexts[] = {
    {kHelpContents, "orvane"},
    {340, "exchange-and-printing"},  // "Select Period" of sorting, export and printing
    {470, "notebook"},
    {520, "where-the-data-live"},    // the backup folder
    {550, "where-the-data-live"},    // settings taken from another working directory
};

}  // namespace

std::string HelpAnchorFor(int context) {
    for (const HelpContext& c : kContexts)
        if (c.context == context) return c.anchor;
    return "orvane";
}

std::string HelpAnchorOf(std::string_view heading) {
    std::string anchor;
    for (char ch : heading) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) anchor += static_cast<char>(std::tolower(c));
        else if (ch == ' ' || ch == '-' || ch == '_') anchor += ch == '_' ? '_' : '-';
    }
    return anchor;
}

}  // namespace orvane
