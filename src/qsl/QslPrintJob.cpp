/*
 * Saves the job's entries as the repeat list, then rereads each logged entry. It marks each one
 * sent with the current UTC send date through RewriteLoggedQso and makes it a card row; SWL
 * entries use their stored report. Consecutive rows with the same call and route form one card of
 * up to qsosPerCard rows, drawn at the label place that follows from its running number.
 */
#include "qsl/QslPrintJob.h"

#include <optional>

#include "base/DateTime.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"
#include "qsl/QslMarking.h"

namespace orvane {

namespace {

// A QSO with this print-mark value loses the mark once printed; any other mark value stays.
constexpr std::uint8_t kPrintLater = 1;

}  // namespace

std::vector<PrintEntry> ReadLastPrint(FileSystem& fs, const std::string& dir) {
    const std::string found = FindNoCase(fs, dir, kLastPrintFile);
    // A missing or unreadable file gives an empty list, the same as no previous print.
    if (found.empty()) return {};
    IoResult<std::string> bytes = ReadWholeFile(fs, JoinPath(dir, found));
    if (!bytes.ok()) return {};
    return DecodeLastPrint(std::vector<std::uint8_t>(bytes.value.begin(), bytes.value.end()));
}

PrintJobResult RunPrintJob(PrintJobServices& s, const std::vector<PrintEntry>& entries, const QslLayout& layout,
                           const PrintJobOptions& o, CardCanvas* canvas) {
    PrintJobResult result;
    if (entries.empty()) return result;
    // The list first, whole: a job that fails half-way can still be repeated.
    const std::vector<std::uint8_t> bytes = EncodeLastPrint(entries);
    // The file is written by way of a ".NEW" file. A failure only clears repeatFile; the job still
    // runs.
    const std::string path = JoinPath(s.dataDirectory, std::string(kLastPrintFile));
    result.repeatFile =
        ReplaceFile(s.fs, path, path + ".NEW", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
            .ok();

    const int q = std::max(layout.qsosPerCard, 1);
    CardData card;
    const PrintEntry* cardEntry = nullptr;
    // The label place is computed from result.cards before its increment, so the first card is
    // number 0. After a failed draw no further cards are drawn, but cards are still counted.
    auto finish = [&]() {
        if (!cardEntry) return;
        card.callText = std::string(TrimBlanks(cardEntry->call));
        if (!cardEntry->routeDerived && cardEntry->route.size() > 1) card.callText += " via " + cardEntry->route;
        card.entity = cardEntry->prefix;
        if (canvas && !result.outputFailed &&
            !canvas->drawCard(card, LabelOfCard(layout, o.startColumn, o.startRow, result.cards)))
            result.outputFailed = true;
        ++result.cards;
        card = CardData{};
        cardEntry = nullptr;
    };
    const DateTimeValue now = UtcNow(s.clock);
    std::optional<ProgressShown> shown;
    if (s.progress) shown.emplace(*s.progress, "Generating print job.", "Please wait ...", false);
    std::size_t done = 0;
    for (const PrintEntry& e : entries) {
        // This is the percentage of entries already handled: with 4 entries the steps are 0, 25,
        // 50 and 75.
        if (s.progress) (void)s.progress->StepProgress(static_cast<int>(done++ * 100 / entries.size()));
        CardRow row;
        if (e.swl) {
            row.rst = e.report;
        } else {
            LoggedQso stored{{}, e.fileIndex, e.recordNumber};
            if (!ReadLoggedQso(s.logs, e.fileIndex, e.recordNumber, stored.record) ||
                (o.repeat && !CheckRepeatEntry(e, stored.record))) {
                ++result.skipped;
                continue;
            }
            QsoRecord changed = stored.record;
            const bool wasSent = changed.qslFlags & qsl::kSent;
            changed.qslFlags |= qsl::kSent;
            if ((changed.qslFlags & qsl::kPrintMarkMask) == kPrintLater) changed.qslFlags &= ~qsl::kPrintMarkMask;
            changed.sendDate = now;
            // marked counts only newly sent QSOs whose write succeeded. The row is built from the
            // changed record either way.
            if (RewriteLoggedQso(s.logs, stored, changed) && !wasSent) ++result.marked;
            row = CardRowOf(changed, layout);
        }
        // Only the card being gathered is compared, so only consecutive entries share a card. With
        // 5 QSOs per card, six entries of one call give cards of 5 and 1.
        const bool joins = cardEntry && cardEntry->call == e.call && cardEntry->route == e.route &&
                           static_cast<int>(card.rows.size()) < q;
        if (!joins) {
            finish();
            cardEntry = &e;
            card.swl = e.swl;
            card.swlReport = e.report;
        }
        card.rows.push_back(std::move(row));
    }
    // Draws the last card, which the loop leaves open.
    finish();
    return result;
}

}  // namespace orvane
