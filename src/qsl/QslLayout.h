// The look of a QSL card or a sheet of QSL labels: positioned items (call, the QSO rows'
// columns, the "PSE"/"TNX" text, ...), free texts, lines, pictures and the page, stored as one
// block of the operator's settings. Positions and sizes are printer pixels from the origin of
// the label.
//
// The block (11124 bytes at offset 771 of the operator section), little-endian; a counted
// text is a length byte and its characters, padded with blanks:
//
//   offset size  field
//        0  816  17 positioned items, 48 bytes each (text element, below)
//      816 7450  50 free texts, 149 bytes each: a text element and the text (1 + 100)
//     8266 1100  50 lines, 22 bytes each: left, top, width, height (32-bit), pen (16-bit), colour
//     9366  470  10 pictures, 47 bytes each: top, left (32-bit), scale (64-bit float), name (1 + 30)
//     9836   27  page: labels (1), per row, per column, margin h, margin v (1 each), pitch h,
//                pitch v (16-bit, 1/10 mm), twist, printer paper (1 each), paper width,
//                height (16-bit, mm), QSOs per card (1), row distance (16-bit), cross out,
//                date format, frequency format, zero code (0..3), call rows, via, manager,
//                sent number max., print colours (1 each); byte 9863 is reserved
//     9864  204  the Remark, PSE, TNX and SWL report texts (1 + 50 each)
//    10068    8  the date of the last print (64-bit float, days since 1899-12-30)
//    10076 1048  reserved, zero
//
// A text element: top, left, character height (32-bit), style (1: bit 0 bold, 1 italic,
// 2 underline), colour (32-bit 0x00BBGGRR), font name (1 + 30) = 48 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

inline constexpr std::size_t kQslLayoutBlockSize = 11124;
inline constexpr int kLayoutItems = 17;
inline constexpr int kLayoutFreeTexts = 50;
inline constexpr int kLayoutLines = 50;
inline constexpr int kLayoutPictures = 10;

enum LayoutItem : int {
    kItemCall = 0, kItemDate, kItemTime, kItemFrequency, kItemMode, kItemRst, kItemRemark, kItemQsl, kItemSwl,
    kItemManager, kItemEntity
};

struct TextElement {
    std::int32_t top = 0, left = 0, height = 48;
    std::uint8_t style = 0;
    std::uint32_t colour = 0;  // 0x00BBGGRR
    std::string font = "Arial";
    std::string text;  // free texts only
    bool operator==(const TextElement&) const = default;
};

struct LayoutLine {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::uint16_t pen = 2;
    std::uint32_t colour = 0;
    bool operator==(const LayoutLine&) const = default;
};

struct LayoutPicture {
    std::int32_t top = 0, left = 0;
    double scale = 1.0;
    std::string name;  // without ".BMP", in the data directory
    bool operator==(const LayoutPicture&) const = default;
};

enum class DateFormat : std::uint8_t { Iso, Us, UsComma, MonthName, German, DayMonthName };
enum class FreqFormat : std::uint8_t { BandMhz, BandMetres, Mhz1, Mhz3, Khz };

struct QslLayout {
    std::array<TextElement, kLayoutItems> items{};
    std::array<TextElement, kLayoutFreeTexts> freeTexts{};
    std::array<LayoutLine, kLayoutLines> lines{};
    std::array<LayoutPicture, kLayoutPictures> pictures{};
    bool labels = true;  // a sheet of labels; false: one card per sheet
    int perRow = 2, perColumn = 10;
    int marginH = 10, marginV = 10;  // mm
    int pitchH = 1000, pitchV = 254;  // 1/10 mm
    bool twist = false, printerPaper = true;
    int paperWidth = 210, paperHeight = 297;  // mm
    int qsosPerCard = 5;
    int rowDistance = 40;
    bool crossOut = false;
    DateFormat dateFormat = DateFormat::Iso;
    FreqFormat freqFormat = FreqFormat::BandMhz;
    int zeroCode = 0;  // 0: "0", 1: code 216, 2: 232, 3: 248
    int callRows = 1;
    bool via = true, manager = false;
    int sentNrMax = 0;
    bool asDesigned = false;  // colours as designed; false: all text black
    std::string remarkText, pseText = "PSE QSL", tnxText = "TNX QSL", swlText = "---- ur report";
    double lastPrint = 0;
    bool operator==(const QslLayout&) const = default;
};

// The layout a new station starts with: a label of 2 x 10 on A4 with the call at the top left
// and the QSO rows below it.
QslLayout DefaultQslLayout();

std::vector<std::uint8_t> EncodeQslLayout(const QslLayout& layout);
// nullopt when the block is refused (a position outside 0..99999, a character height outside
// 1..999, a line value outside its range): the current layout stays. Otherwise out-of-range
// settings get their defaults; today is for the last print date (a date in the future or more
// than 3650 days back becomes today - 30).
std::optional<QslLayout> DecodeQslLayout(std::span<const std::uint8_t> block, double today);

// Label (column, row), both from 1, of the n-th card (from 0) of a job that starts at label
// (startColumn, startRow), and the page it is on (from 0).
struct LabelPlace {
    int page = 0, column = 1, row = 1;
    bool operator==(const LabelPlace&) const = default;
};
LabelPlace LabelOfCard(const QslLayout& layout, int startColumn, int startRow, int card);
// The origin of a label in pixels at the printer's resolution.
std::pair<int, int> LabelOrigin(const QslLayout& layout, int column, int row, int dpiX, int dpiY);

// The paper as the cards lie on it (width, height in mm): portrait for a sheet of labels,
// landscape for a single card, "Twist paper" swapping the two.
std::pair<int, int> PaperOnPage(const QslLayout& layout, int paperWidthMm, int paperHeightMm);
// The largest label of each direction in 1/10 mm: (paper - 2 x margin) / labels.
std::pair<int, int> LargestLabel(const QslLayout& layout, int paperWidthMm, int paperHeightMm);
// The pitch from the "Shift/mm" values (1/10 mm): the shift of a direction with more than one
// label where it is smaller than the largest label, else the largest label; both kept within
// what the stored block takes.
void SetLabelPitch(QslLayout& layout, int paperWidthMm, int paperHeightMm, int shiftH, int shiftV);
// A "Shift/mm" value with at most one decimal, comma or point ("12,5" -> 125); nullopt when
// it is not one.
std::optional<int> ParseShiftMm(std::string_view text);

}  // namespace orvane
