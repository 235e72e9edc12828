// The help page from the user guide's Markdown: one HTML document whose headings carry the
// anchors the help contexts open at.
#pragma once

#include <QString>
#include <functional>

namespace orvane {

// anchorOf gives a heading's anchor name from its text.
QString HelpHtml(const QString& markdown, const std::function<QString(const QString&)>& anchorOf);

}  // namespace orvane
