/*
 * Converts between square text and square number, and turns the flat square table of the
 * statistics into the locator award list and its export text. Each square number, AA00 = 0 ...
 * RR99, owns bands times classes cells, which CellOf indexes. SquareText and SquareNumberOf are
 * inverses over that numbering. Both builders check the table size first and give an empty result
 * for any other size.
 */
#include "awards/LocatorList.h"

#include "base/Bands.h"

namespace orvane {

namespace {

const SquareCell& CellOf(const std::vector<SquareCell>& squares, int square, int band, int cls) {
    return squares[(static_cast<std::size_t>(square) * kStatBands + static_cast<std::size_t>(band)) * kStatClasses +
                   static_cast<std::size_t>(cls)];
}

}  // namespace

std::string SquareText(int n) {
    // Digits are taken from the low end: n % 10, n / 10 % 10, then the second letter n / 100 % 18
    // and the first n / 1800. For example, 17662 gives 2, 6, O (14) and J (9), so "JO62".
    std::string s(4, ' ');
    s[3] = static_cast<char>('0' + n % 10);
    s[2] = static_cast<char>('0' + n / 10 % 10);
    s[1] = static_cast<char>('A' + n / 100 % 18);
    s[0] = static_cast<char>('A' + n / 1800);
    return s;
}

int SquareNumberOf(std::string_view s) {
    if (!IsCountedSquare(s)) return -1;
    return (((s[0] - 'A') * 18 + (s[1] - 'A')) * 10 + (s[2] - '0')) * 10 + (s[3] - '0');
}

std::vector<SquareCell> SquareTable(const WorkedStatistics& statistics) {
    // The statistics keep their squares in the table's order (SquareText(n) is square n).
    return statistics.squares();
}

AwardList BuildLocatorList(const std::vector<SquareCell>& squares, BandSpan span) {
    AwardList list;
    if (squares.size() != static_cast<std::size_t>(kSquareCount) * kStatBands * kStatClasses) return list;
    for (int b = span.first; b <= span.last; ++b) list.groups.push_back({std::string(kBands[static_cast<std::size_t>(b)].label)});
    list.all.label = "  All";
    for (int sq = 0; sq < kSquareCount; ++sq) {
        AwardRow row;
        // There are three marks per band of the span, at (band - span.first) * 3 + class. A worked
        // cell marks Worked, or Confirmed if it is also confirmed.
        row.thirds.assign(static_cast<std::size_t>(span.count()) * 3, Third::Empty);
        std::array<bool, 3> classWorked{}, classConfirmed{};
        bool anyWorked = false, anyConfirmed = false;
        for (int b = span.first; b <= span.last; ++b) {
            AwardFigureLine& g = list.groups[static_cast<std::size_t>(b - span.first)];
            bool bandWorked = false, bandConfirmed = false;
            for (int c = 0; c < kStatClasses; ++c) {
                const SquareCell& cell = CellOf(squares, sq, b, c);
                if (cell.worked > 0) {
                    ++g.worked[static_cast<std::size_t>(c)];
                    bandWorked = classWorked[static_cast<std::size_t>(c)] = anyWorked = true;
                    row.thirds[static_cast<std::size_t>(b - span.first) * 3 + static_cast<std::size_t>(c)] =
                        cell.confirmed > 0 ? Third::Confirmed : Third::Worked;
                }
                if (cell.confirmed > 0) {
                    ++g.confirmed[static_cast<std::size_t>(c)];
                    bandConfirmed = classConfirmed[static_cast<std::size_t>(c)] = anyConfirmed = true;
                }
            }
            // A band's total counts squares worked in any class there, not QSOs, so one square
            // worked in two classes on a band adds 1.
            g.workedTotal += bandWorked;
            g.confirmedTotal += bandConfirmed;
        }
        // The All line counts each square once per class and once overall, however many bands of
        // the span it was worked on.
        for (int c = 0; c < 3; ++c) {
            list.all.worked[static_cast<std::size_t>(c)] += classWorked[static_cast<std::size_t>(c)];
            list.all.confirmed[static_cast<std::size_t>(c)] += classConfirmed[static_cast<std::size_t>(c)];
        }
        list.all.workedTotal += anyWorked;
        list.all.confirmedTotal += anyConfirmed;
        // Rows exist only for squares worked on a band of the span, in ascending square order.
        // Confirmed counts above do not depend on worked.
        if (anyWorked) {
            row.text = SquareText(sq);
            list.rows.push_back(std::move(row));
        }
    }
    return list;
}

std::string LocatorExportText(const std::vector<SquareCell>& squares) {
    std::string out;
    if (squares.size() != static_cast<std::size_t>(kSquareCount) * kStatBands * kStatClasses) return out;
    // Worked blocks come first, then confirmed blocks, with one block per class. Each block has a
    // header of band labels, then one line per square with a nonzero count on any band (six
    // blanks, then a five-wide column per band), then a blank line. Lines end in CR LF.
    for (int kind = 0; kind < 2; ++kind) {
        for (int c = 0; c < kStatClasses; ++c) {
            out += kind == 0 ? "Wkd  " : "Cfmd ";
            out += kAwardClassNames[static_cast<std::size_t>(c)];
            for (int b = 0; b < kStatBands; ++b) out += PadLeft(TrimmedBandLabel(b), 5) + " ";
            out += "\r\n";
            for (int sq = 0; sq < kSquareCount; ++sq) {
                bool any = false;
                for (int b = 0; b < kStatBands && !any; ++b) {
                    const SquareCell& cell = CellOf(squares, sq, b, c);
                    any = (kind == 0 ? cell.worked : cell.confirmed) > 0;
                }
                if (!any) continue;
                out += SquareText(sq) + std::string(6, ' ');
                for (int b = 0; b < kStatBands; ++b) {
                    const SquareCell& cell = CellOf(squares, sq, b, c);
                    out += PadLeft(kind == 0 ? cell.worked : cell.confirmed, 5) + " ";
                }
                out += "\r\n";
            }
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace orvane
