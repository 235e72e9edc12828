/*
 * Turns IOTA counts into the award list and the export text. IotaTable flattens the statistics
 * into one vector ordered by continent, number, band and class, and CellOf reads it back in the
 * same order. Both builders return nothing but their empty start (an empty list, or the header
 * line) when the vector is not exactly the full size. The figures count each reference once per
 * class and once overall across all bands. A row is listed when the reference was worked on any
 * band, but its matrix and the export sums cover only the bands of the given span.
 */
#include "awards/IotaList.h"

#include "awards/IotaNames.h"
#include "base/TextHelpers.h"

namespace orvane {

namespace {

// The position of each code is the continent index k, and one group line is made per code.
constexpr std::array<std::string_view, kIotaContinents> kIotaCodes{"EU", "AS", "AF", "NA", "SA", "OC", "AN"};

bool WholeTable(const std::vector<IotaCell>& iotas) {
    return iotas.size() == static_cast<std::size_t>(kIotaContinents) * kIotaNumbers * kStatBands * kStatClasses;
}

const IotaCell& CellOf(const std::vector<IotaCell>& iotas, int continent, int number, int band, int cls) {
    // Numbers start at 1, hence the - 1; for example continent 1, number 1, band 0, class 0 lands
    // at index kIotaNumbers x kStatBands x kStatClasses.
    return iotas[((static_cast<std::size_t>(continent) * kIotaNumbers + static_cast<std::size_t>(number) - 1) *
                      kStatBands + static_cast<std::size_t>(band)) * kStatClasses + static_cast<std::size_t>(cls)];
}

// Without a names list this returns null, and the row or export line carries the bare reference.
const std::string* NameOf(const IotaNames* names, const IotaRef& ref) {
    if (!names) return nullptr;
    return &names->IotaName(ref);
}

}  // namespace

std::vector<IotaCell> IotaTable(const WorkedStatistics& statistics) {
    std::vector<IotaCell> table;
    table.reserve(static_cast<std::size_t>(kIotaContinents) * kIotaNumbers * kStatBands * kStatClasses);
    // This loop order matches the layout CellOf reads, so each index finds its own cell.
    for (int k = 0; k < kIotaContinents; ++k)
        for (int n = 1; n <= kIotaNumbers; ++n)
            for (int b = 0; b < kStatBands; ++b)
                for (int c = 0; c < kStatClasses; ++c) table.push_back(statistics.iota(k, n, b, c));
    return table;
}

AwardList BuildIotaList(const std::vector<IotaCell>& iotas, BandSpan span, const IotaNames* names) {
    AwardList list;
    if (!WholeTable(iotas)) return list;
    // Labels are right-aligned to 5 characters, for example "   EU".
    for (std::string_view code : kIotaCodes) list.groups.push_back({PadLeft(code, 5)});
    list.all.label = "  All";
    for (int k = 0; k < kIotaContinents; ++k) {
        AwardFigureLine& g = list.groups[static_cast<std::size_t>(k)];
        for (int n = 1; n <= kIotaNumbers; ++n) {
            bool anyWorked = false, anyConfirmed = false;
            // A class counts once if any band has it worked or confirmed, and a reference counts
            // once overall if any class has it.
            for (int c = 0; c < kStatClasses; ++c) {
                bool worked = false, confirmed = false;
                for (int b = 0; b < kStatBands; ++b) {
                    const IotaCell& cell = CellOf(iotas, k, n, b, c);
                    worked = worked || cell.worked > 0;
                    confirmed = confirmed || cell.confirmed > 0;
                }
                if (worked) {
                    ++g.worked[static_cast<std::size_t>(c)];
                    ++list.all.worked[static_cast<std::size_t>(c)];
                    anyWorked = true;
                }
                if (confirmed) {
                    ++g.confirmed[static_cast<std::size_t>(c)];
                    ++list.all.confirmed[static_cast<std::size_t>(c)];
                    anyConfirmed = true;
                }
            }
            // Each bool adds 0 or 1.
            g.workedTotal += anyWorked;
            g.confirmedTotal += anyConfirmed;
            list.all.workedTotal += anyWorked;
            list.all.confirmedTotal += anyConfirmed;
            // A reference that was never worked adds no row, although its counts were all zero
            // anyway.
            if (!anyWorked) continue;
            const IotaRef ref{static_cast<std::uint16_t>(n), static_cast<std::uint8_t>(k)};
            AwardRow row;
            row.text = IotaText(ref);
            if (const std::string* name = NameOf(names, ref)) row.text += "   " + *name;
            // The thirds cover only the span's bands; a cell confirmed but not worked stays Empty,
            // and a reference worked only outside the span gets a row with every third Empty.
            row.thirds.assign(static_cast<std::size_t>(span.count()) * 3, Third::Empty);
            for (int b = span.first; b <= span.last; ++b)
                for (int c = 0; c < kStatClasses; ++c) {
                    const IotaCell& cell = CellOf(iotas, k, n, b, c);
                    if (cell.worked > 0)
                        row.thirds[static_cast<std::size_t>(b - span.first) * 3 + static_cast<std::size_t>(c)] =
                            cell.confirmed > 0 ? Third::Confirmed : Third::Worked;
                }
            list.rows.push_back(std::move(row));
        }
    }
    return list;
}

std::string IotaExportText(const std::vector<IotaCell>& iotas, BandSpan span, const IotaNames* names) {
    // The header line is the same with or without data.
    std::string out = PadOrCut("IOTA", 59) + "Cfmd - Wkd\r\n";
    if (!WholeTable(iotas)) return out;
    for (int k = 0; k < kIotaContinents; ++k)
        for (int n = 1; n <= kIotaNumbers; ++n) {
            long w = 0, c = 0;
            for (int b = span.first; b <= span.last; ++b)
                for (int cls = 0; cls < kStatClasses; ++cls) {
                    const IotaCell& cell = CellOf(iotas, k, n, b, cls);
                    w += cell.worked;
                    c += cell.confirmed;
                }
            // Only references worked at least once within the span are exported.
            if (w < 1) continue;
            const IotaRef ref{static_cast<std::uint16_t>(n), static_cast<std::uint8_t>(k)};
            out += IotaText(ref);
            if (const std::string* name = NameOf(names, ref)) out += "  " + PadOrCut(PadOrCut(*name, 50), 51);
            // Confirmed, then worked, each right-aligned to 4: c = 3 and w = 12 give "   3 -  12".
            out += PadLeft(c, 4) + " -" + PadLeft(w, 4) + "\r\n";
        }
    return out;
}

}  // namespace orvane
