/*
 * Parses the Markdown into a QTextDocument, turns the whole text of each non-empty heading into an
 * anchor named by anchorOf, and exports the document as HTML.
 */
#include "base/ui/HelpHtml.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace orvane {

QString HelpHtml(const QString& markdown, const std::function<QString(const QString&)>& anchorOf) {
    QTextDocument doc;
    // The guide quotes the program's texts, "<Log>" among them: they are text, never HTML.
    doc.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                              QTextDocument::MarkdownNoHTML));
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Orvane"));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Ordinary blocks have heading level 0; an empty heading gets no anchor.
        if (block.blockFormat().headingLevel() == 0 || block.text().isEmpty()) continue;
        QTextCursor cursor(block);
        // The selection runs from the block's start to its end. mergeCharFormat adds the anchor
        // and keeps the heading's other formats.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({anchorOf(block.text())});
        cursor.mergeCharFormat(anchor);
    }
    return doc.toHtml();
}

}  // namespace orvane
