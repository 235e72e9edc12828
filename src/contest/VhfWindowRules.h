// Rules of the VHF contest window that need no window: the own locator sent with every serial
// number (with the Swiss canton in a canton contest), the locators known for a call and their
// grid, and what the single "Multi" field shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct ContestDescriptor;
struct QsoRecord;

// The "Locator" field at start: the first 6 characters of the own locator, empty when the
// contest starts it empty; a Swiss station in a canton contest gets "/XX" to fill in.
std::string VhfSentLocatorAtStart(const ContestDescriptor& contest, std::string_view ownLocator,
                                  std::string_view ownEntity);
// The field still waits for the canton letters.
bool CantonPending(std::string_view sentLocator);
// The sent exchange as stored: the serial number, a blank, the sent locator ("001 JO62QM",
// "001 JN47NE/ZH"); the plain serial when the field is empty.
std::string StoredVhfSent(std::string_view serial, std::string_view sentLocator);
// The serial number of a stored sent exchange: the first locator and a canton after it taken
// out ("001 JO62QM" -> "001"); a text without locator unchanged (trimmed).
std::string PlainVhfSerial(std::string_view sent);
// The canton of a stored sent exchange ("/ZH"), empty when none.
std::string CantonOfSent(std::string_view sent);
// The "Locator" field with a canton from the file: appended without "/", else the letters after
// the "/" replaced.
std::string WithCanton(std::string_view sentLocator, std::string_view canton);

// The received field after a known locator was chosen: a locator already in the text is
// replaced in place; a number of up to 4 characters gets the locator after it; anything else
// becomes the locator.
std::string PutLocatorIntoRcvd(std::string_view rcvd, std::string_view locator);

// The grid of the locators the list knows for a call: 3 columns by 2 rows, shown only when
// there are two or more; Ctrl+L steps the selection row by row and wraps.
class KnownLocatorGrid {
public:
    static constexpr std::size_t kColumns = 3, kRows = 2, kCells = kColumns * kRows;
    void fill(std::vector<std::string> locators);
    void clear() { fill({}); }
    bool shown() const { return cells_.size() >= 2; }
    // The locator of a cell; empty for an empty cell.
    const std::string& cell(std::size_t index) const;
    int selected() const { return selected_; }
    // Selects a cell; false (and the first cell selected) for an empty one.
    bool select(std::size_t index);
    // The next cell, back to the first after the last or at an empty one; its locator.
    const std::string& step();

private:
    std::vector<std::string> cells_;
    int selected_ = -1;
};

// The "Multi" field: multiplier 1 on yellow when the contest counts it and it is new, else a new
// square where squares count; nothing otherwise.
struct VhfMultiShown {
    std::string text;
    bool isNew = false;
};
VhfMultiShown VhfMultiField(const ContestDescriptor& contest, const QsoRecord& record, bool newMulti1, bool newMulti2);
// A QSO for the worked-locator map: its locator, band, mode class (CW, phone, RTTY, other) and
// hour from the contest's first QSO (1 to 48).
struct VhfMapSquare {
    std::string locator;
    int band = 0;
    int cls = 0;
    int hour = 1;
};
inline constexpr int kVhfMapHours = 48;
// The map squares of a contest's QSOs (those with a locator) and the hours they span.
std::vector<VhfMapSquare> VhfMapSquares(const std::vector<QsoRecord>& records);
// One QSO's square, with its hour counted from the contest's first QSO.
VhfMapSquare VhfMapSquareOf(const QsoRecord& record, const std::vector<QsoRecord>& records);

// Whether the window has the "Multi" field at all.
bool VhfHasMultiField(const ContestDescriptor& contest);
// Typing into "Multi" sets multiplier 1 where the contest counts it, else multiplier 2.
bool VhfMultiFieldIsMulti1(const ContestDescriptor& contest);

}  // namespace orvane
