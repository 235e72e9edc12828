/*
 * Builds the QSL lists and the text search over all log files. Collect reads each named file in
 * table order and hands every QSO to a filter that both decides and formats its line; it stops
 * adding lines at a cap and marks the result as overflowed. RunQslList picks QSOs with
 * QslListTakes, using StateOf and the worked statistics to tell whether the entity is still
 * unconfirmed. It then formats them in the direct or missing layout, sorts by text and adds a
 * "....." line after an overflow. RunTextSearch uses the same collection but keeps file and record
 * order.
 */
#include "scan/QsoLists.h"

#include <algorithm>
#include <cstdio>

#include "awards/WorkedStatistics.h"
#include "base/Modes.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "exchange/QsoTexts.h"
#include "log/LogFiles.h"
#include "platform/Paths.h"
#include "log/QsoRecordOps.h"
#include "qso/WorkedAlso.h"

namespace orvane {

namespace {

// Line caps: the two unconfirmed-entity lists take up to 5000 QSOs, the other QSL lists and the
// text search 1000 each.
constexpr std::size_t kMissingLimit = 5000;
constexpr std::size_t kOtherLimit = 1000;
constexpr std::size_t kTextLimit = 1000;

bool Sent(const QsoRecord& q) { return q.qslFlags & qsl::kSent; }
bool Received(const QsoRecord& q) { return q.qslFlags & qsl::kReceived; }
// Cash counts as present as soon as the cash field holds anything besides blanks.
bool HasCash(const QsoRecord& q) { return !TrimBlanks(q.cash.view()).empty(); }

// Trims the part and adds it after one blank; an empty or all-blank field adds nothing, so empty
// fields never leave doubled blanks in the note.
void Append(std::string& out, std::string_view part) {
    part = TrimBlanks(part);
    if (part.empty()) return;
    out += ' ';
    out += part;
}

// The year is unpadded, month and day take two digits: 2019, 3, 7 gives "2019/03/07".
std::string Ymd(int year, int month, int day) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d/%02d/%02d", year, month, day);
    return buf;
}

std::string YearMonth(DateTimeValue d) {
    const CivilDate c = DecodeDate(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d/%02d", c.year, c.month);
    return buf;
}

std::string HourMinuteText(const QsoTime& t) {
    char buf[8];
    // The % 100u keeps each field to two digits, so the text is always five characters and fits
    // the buffer; an hour of 123 shows as "23".
    std::snprintf(buf, sizeof buf, "%02u:%02u", t.hour % 100u, t.minute % 100u);
    return buf;
}

// The trimmed RST and number are joined, then PadOrCut brings the result to three columns.
std::string Report(std::string_view rst, std::string_view nr) {
    return PadOrCut(std::string(TrimBlanks(rst)) + std::string(TrimBlanks(nr)), 3);
}

// Whether the entity of the QSO is unconfirmed on its band and class, and on every class of its band.
struct EntityState {
    bool unconfirmed = false;
    bool wholeBand = false;
};
// Both flags stay false when the country has no statistics entry (0). A class counts as
// unconfirmed when its cell has neither a card nor a LOTW count. wholeBand needs classes 0, 1 and
// 2 all unconfirmed on the QSO's band.
EntityState StateOf(const WorkedStatistics& stats, const QsoRecord& q) {
    EntityState s;
    const int entry = stats.EntryOfCountry(q.country.view());
    if (entry == 0) return s;
    const int band = ValidBandIndex(q.band);
    auto none = [&](int cls) {
        const StatCell c = stats.cell(entry, band, cls);
        return c.card == 0 && c.lotw == 0;
    };
    s.unconfirmed = none(RstClass(q.mode));
    s.wholeBand = none(0) && none(1) && none(2);
    return s;
}

// take returns false to skip a QSO, or fills line and returns true. Once the cap is reached, the
// next accepted QSO sets overflow; the early return then skips the rest of that file and the file
// loop stops. So overflow means at least one matching QSO was left out. Progress is the share of
// files done: file 3 of 12 gives 25.
template <class Take>
QsoListResult Collect(FileSystem& fs, LogFiles& logs, Progress& progress, std::string title, std::size_t limit, Take&& take) {
    QsoListResult result;
    result.title = std::move(title);
    {
        // The inner block ends the progress display before the result is returned.
        ProgressShown shown(progress, std::string(scanmsg::kReading), std::string(scanmsg::kWait), false);
        const int files = logs.table().count();
        for (int f = 1; f <= files && !result.overflow; ++f) {
            const std::string name = logs.table().at(f).name;
            if (name.empty()) continue;
            std::string error;
            logs.ForEachQso(f, ResolveNoCase(fs, logs.dataDirectory(), name), error, [&](const QsoRecord& q, int fileIndex, int recordIndex) {
                if (result.overflow) return;
                std::string line;
                if (!take(q, name, line)) return;
                if (result.lines.size() >= limit) {
                    result.overflow = true;
                    return;
                }
                // The file index is narrowed to 16 bits for the reference; a QSO whose ordinary
                // field is zero is flagged as a contest QSO.
                result.lines.push_back({std::move(line), {static_cast<std::uint16_t>(fileIndex), recordIndex}, q.ordinary == 0});
            }, false);
            progress.StepProgress(f * 100 / std::max(files, 1));
        }
    }
    return result;
}

// stable_sort keeps file order among identical lines. The "....." line is added after sorting so
// it always stays last.
void SortAndClose(Progress& progress, QsoListResult& r) {
    {
        ProgressShown shown(progress, std::string(kSortingList), std::string(scanmsg::kWait), false);
        std::stable_sort(r.lines.begin(), r.lines.end(), [](const ListedQso& a, const ListedQso& b) { return a.text < b.text; });
    }
    if (r.overflow) r.lines.push_back({std::string(kListMore), {}, false});
}

}  // namespace

// Both unconfirmed-entity kinds share one title; a value outside the enum gives an empty title.
std::string QslListTitle(QslListKind kind) {
    switch (kind) {
        case QslListKind::NotYetSent: return "QSOs with CBA, QSL not yet sent";
        case QslListKind::NotSentOrNoCash: return "QSOs with CBA, QSL not yet sent or sent without cash";
        case QslListKind::SentCbaNotReceived: return "QSOs with CBA but QSL sent without cash, not received";
        case QslListKind::SentCashNotReceived: return "QSOs with QSL sent with cash, not received";
        case QslListKind::DirectAll: return "All QSOs with QSL direct (CBA or cash)";
        case QslListKind::MissingAll:
        case QslListKind::MissingSentBefore: return "QSOs with entities with unconfirmed bands or modes";
    }
    return {};
}

// Example: a QSO with CBA, blank cash, sent and not received is taken by NotSentOrNoCash,
// SentCbaNotReceived and DirectAll. It is not taken by NotYetSent, because it was sent, nor by
// SentCashNotReceived, because it has no cash.
bool QslListTakes(QslListKind kind, const QsoRecord& q, bool unconfirmed, DateTimeValue sentBefore) {
    switch (kind) {
        case QslListKind::NotYetSent: return (q.cba || HasCash(q)) && !Received(q) && !Sent(q);
        case QslListKind::NotSentOrNoCash: return q.cba && !Received(q) && (!Sent(q) || !HasCash(q));
        case QslListKind::SentCbaNotReceived: return q.cba && !HasCash(q) && Sent(q) && !Received(q);
        case QslListKind::SentCashNotReceived: return HasCash(q) && Sent(q) && !Received(q);
        case QslListKind::DirectAll: return q.cba || HasCash(q);
        case QslListKind::MissingAll: return unconfirmed;
        case QslListKind::MissingSentBefore: return unconfirmed && q.sendDate < sentBefore;
    }
    return false;
}

// The cash part appears only for sent QSOs with cash, and its year and month only when a send date
// is set. A manager needs at least two characters after trimming, and "ok" is added only after a
// manager. The final trim drops the leading blank left when there is no cash part.
std::string QsoNote(const QsoRecord& q) {
    std::string note;
    if (Sent(q) && HasCash(q)) {
        note = "Sent " + std::string(TrimBlanks(q.cash.view())) + " ";
        if (q.sendDate > 0) note += YearMonth(q.sendDate);
    }
    if (std::string_view m = TrimBlanks(q.manager.view()); m.size() > 1) {
        note += " via " + std::string(m);
        if (q.ok) note += " ok";
    }
    Append(note, IotaTextOf(q));
    Append(note, q.locator.view());
    Append(note, q.name.view());
    Append(note, q.qth.view());
    Append(note, q.remarks.view());
    return std::string(TrimBlanks(note));
}

// Fixed columns: call 15, QSL status, frequency or band right-aligned in 7, mode 6, then "*" for
// an unconfirmed entity, date, first UTC time, sent and received reports and the note.
std::string QslDirectLine(const QsoRecord& q, bool unconfirmed) {
    return PadOrCut(q.callSign.view(), 15) + " " + QslStatusText(q) + PadLeft(FrequencyOrBand(q), 7) + " " +
           PadOrCut(ModeText(q), 6) + " " + (unconfirmed ? "*" : " ") + " " + Ymd(q.date.year, q.date.month, q.date.day) +
           " " + HourMinuteText(q.utc1) + " " + Report(q.sentRst.view(), q.sentNr.view()) + " " +
           Report(q.rcvdRst.view(), q.rcvdNr.view()) + " " + QsoNote(q);
}

std::string QslMissingLine(const QsoRecord& q, bool unconfirmedOnBand) {
    std::string sent = "not snt";
    if (Sent(q)) sent = q.sendDate > 0 ? PadOrCut(YearMonth(q.sendDate), 7) : " ???   ";
    return PadOrCut(q.country.view(), 6) + PadLeft(FrequencyOrBand(q), 7) + (unconfirmedOnBand ? "!" : " ") + " " +
           PadOrCut(ModeText(q), 6) + " " + PadOrCut(q.callSign.view(), 15) + " QSL:" + sent + " Wkd:" +
           Ymd(q.date.year, q.date.month, q.date.day) + " " + QsoNote(q);
}

QsoListResult RunQslList(FileSystem& fs, LogFiles& logs, Progress& progress, const WorkedStatistics& statistics, QslListKind kind,
                         DateTimeValue sentBefore) {
    // This choice sets both the line cap and the line layout.
    const bool missing = kind == QslListKind::MissingAll || kind == QslListKind::MissingSentBefore;
    QsoListResult r = Collect(fs, logs, progress, QslListTitle(kind), missing ? kMissingLimit : kOtherLimit,
                              [&](const QsoRecord& q, const std::string&, std::string& line) {
                                  // StateOf runs for every QSO, including the direct kinds,
                                  // because their line shows the "*" mark too.
                                  const EntityState s = StateOf(statistics, q);
                                  if (!QslListTakes(kind, q, s.unconfirmed, sentBefore)) return false;
                                  line = missing ? QslMissingLine(q, s.wholeBand) : QslDirectLine(q, s.unconfirmed);
                                  return true;
                              });
    SortAndClose(progress, r);
    return r;
}

// A blank search text returns an empty result with no title and reads no file. Matching compares
// the upper-case forms of the text and each field, so case never matters.
QsoListResult RunTextSearch(FileSystem& fs, LogFiles& logs, Progress& progress, std::string_view text) {
    const std::string wanted = UpperText(TrimBlanks(text));
    QsoListResult r;
    if (wanted.empty()) return r;
    r = Collect(fs, logs, progress, "QSOs containing text \"" + std::string(TrimBlanks(text)) + "\"", kTextLimit,
                [&](const QsoRecord& q, const std::string& name, std::string& line) {
                    bool found = false;
                    for (std::string_view field : {q.callSign.view(), q.name.view(), q.qth.view(), q.remarks.view(),
                                                   q.manager.view(), q.op.view()})
                        found = found || UpperText(field).find(wanted) != std::string::npos;
                    if (!found) return false;
                    // The copy lets the contest text replace the name only in the displayed line:
                    // the first four characters of the file name plus " contest".
                    QsoRecord shown = q;
                    // A contest QSO shows its contest where the QTH stands.
                    if (q.ordinary == 0) shown.name.assign(name.substr(0, 4) + " contest");
                    line = WorkedAlsoLine(shown, name);
                    return true;
                });
    // This list is not sorted; lines keep file and record order, and the "....." line follows
    // them.
    if (r.overflow) r.lines.push_back({std::string(kListMore), {}, false});
    return r;
}

}  // namespace orvane
