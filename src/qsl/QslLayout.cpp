/*
 * Builds the default QSL label layout and converts a layout to and from a fixed-size byte block.
 * The block is divided into sections at fixed offsets, little-endian, with each text stored as a
 * length byte and a blank-padded field. Decoding rejects the whole block when a text element or a
 * line is out of range, but replaces stray page values and picture data with defaults. The
 * remaining functions compute label placement: the page, column and row of a card, its pixel
 * origin, the paper orientation, the largest label and pitch, and a shift typed in millimetres.
 */
#include "qsl/QslLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvane {

namespace {

// Record sizes follow from the writers. An element is 4+4+4+1+4+1+30 = 48 bytes, and a free text
// adds 1+100 to make 149. A line is 4*4+2+4 = 22 and a picture is 4+4+8+1+30 = 47.
constexpr std::size_t kElementSize = 48, kFreeTextSize = 149, kLineSize = 22, kPictureSize = 47;
// The page settings take 27 of the 28 bytes up to kTextsAt. The four fixed texts take 4 * 51 = 204
// bytes, ending exactly at kLastPrintAt (9864 + 204 = 10068).
constexpr std::size_t kItemsAt = 0, kFreeAt = 816, kLinesAt = 8266, kPicturesAt = 9366, kPageAt = 9836,
                      kTextsAt = 9864, kLastPrintAt = 10068;
constexpr std::size_t kFontLength = 30, kFreeTextLength = 100, kPictureNameLength = 30, kFixedTextLength = 50;
constexpr int kMaxPosition = 99999, kMaxHeight = 999, kMaxLine = 99999, kMaxPen = 9999;
// Both are in the units of the today value passed to DecodeQslLayout.
constexpr double kMaxLastPrintAge = 3650, kLastPrintFallback = 30;

// Writes at the current offset without bounds checks; the caller must size the vector to hold
// every field written.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void at(std::size_t offset) { pos_ = offset; }
    void u8(std::uint32_t v) { out_[pos_++] = static_cast<std::uint8_t>(v); }
    void le(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_[pos_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void f64(double d) {
        std::uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        le(v, 8);
    }
    // A text longer than width is cut. "ABC" at width 5 becomes 3,'A','B','C',' ',' ', always
    // width + 1 bytes.
    void text(const std::string& s, std::size_t width) {
        const std::size_t n = std::min(s.size(), width);
        u8(static_cast<std::uint32_t>(n));
        for (std::size_t i = 0; i < width; ++i) u8(i < n ? static_cast<std::uint8_t>(s[i]) : ' ');
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t pos_ = 0;
};

// Reads without bounds checks; DecodeQslLayout checks the block size before any read.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    void at(std::size_t offset) { pos_ = offset; }
    std::uint32_t u8() { return in_[pos_++]; }
    std::uint64_t le(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in_[pos_++]) << (8 * i);
        return v;
    }
    // Reinterprets the 4 bytes as two's complement, so FF FF FF FF reads as -1.
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(le(4))); }
    double f64() {
        const std::uint64_t v = le(8);
        double d;
        std::memcpy(&d, &v, sizeof d);
        return d;
    }
    std::string text(std::size_t width) {
        // The length byte is capped at width, and the position always moves by the full width, so
        // padding is skipped.
        const std::size_t n = std::min<std::size_t>(u8(), width);
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += width;
        return s;
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
};

// Negative positions are stored as their two's-complement bits and come back through i32.
void PutElement(Writer& w, const TextElement& e) {
    w.le(static_cast<std::uint32_t>(e.top), 4);
    w.le(static_cast<std::uint32_t>(e.left), 4);
    w.le(static_cast<std::uint32_t>(e.height), 4);
    w.u8(e.style);
    w.le(e.colour, 4);
    w.text(e.font, kFontLength);
}

TextElement GetElement(Reader& r) {
    TextElement e;
    e.top = r.i32();
    e.left = r.i32();
    e.height = r.i32();
    // Style keeps its three low bits and colour its 24 low bits, whatever the stored bytes hold.
    e.style = static_cast<std::uint8_t>(r.u8() & 7);
    e.colour = static_cast<std::uint32_t>(r.le(4)) & 0xFFFFFF;
    e.font = r.text(kFontLength);
    return e;
}

bool ElementInRange(const TextElement& e) {
    return e.top >= 0 && e.top <= kMaxPosition && e.left >= 0 && e.left <= kMaxPosition && e.height >= 1 &&
           e.height <= kMaxHeight;
}

bool LineInRange(const LayoutLine& l) {
    auto ok = [](std::int32_t v) { return v >= -kMaxLine && v <= kMaxLine; };
    return ok(l.left) && ok(l.top) && ok(l.width) && ok(l.height) && l.pen >= 1 && l.pen <= kMaxPen;
}

// Values outside lo..hi are replaced, not clamped.
int InRange(int v, int lo, int hi, int fallback) { return v >= lo && v <= hi ? v : fallback; }

TextElement Item(int top, int left, int height, bool bold = false) {
    TextElement e;
    e.top = top;
    e.left = left;
    e.height = height;
    e.style = bold ? 1 : 0;
    return e;
}

}  // namespace

// Every value not set here keeps the QslLayout member defaults.
QslLayout DefaultQslLayout() {
    QslLayout l;
    // A 100 x 25.4 mm label at 300 dpi is 1181 x 300 pixels.
    l.items[kItemCall] = Item(10, 30, 64, true);
    l.items[kItemManager] = Item(10, 520, 40);
    l.items[kItemDate] = Item(100, 30, 32);
    l.items[kItemTime] = Item(100, 230, 32);
    l.items[kItemFrequency] = Item(100, 330, 32);
    l.items[kItemMode] = Item(100, 430, 32);
    l.items[kItemRst] = Item(100, 530, 32);
    l.items[kItemRemark] = Item(100, 700, 32);
    l.items[kItemQsl] = Item(20, 900, 40, true);
    l.items[kItemSwl] = Item(60, 900, 32);
    l.items[kItemEntity] = Item(20, 760, 1);
    l.rowDistance = 38;
    return l;
}

std::vector<std::uint8_t> EncodeQslLayout(const QslLayout& l) {
    // Zero-filled, and each record is placed by offset, so gaps between records and unused bytes
    // stay zero.
    std::vector<std::uint8_t> out(kQslLayoutBlockSize, 0);
    Writer w(out);
    for (int i = 0; i < kLayoutItems; ++i) {
        w.at(kItemsAt + kElementSize * static_cast<std::size_t>(i));
        PutElement(w, l.items[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < kLayoutFreeTexts; ++i) {
        w.at(kFreeAt + kFreeTextSize * static_cast<std::size_t>(i));
        PutElement(w, l.freeTexts[static_cast<std::size_t>(i)]);
        w.text(l.freeTexts[static_cast<std::size_t>(i)].text, kFreeTextLength);
    }
    for (int i = 0; i < kLayoutLines; ++i) {
        const LayoutLine& x = l.lines[static_cast<std::size_t>(i)];
        w.at(kLinesAt + kLineSize * static_cast<std::size_t>(i));
        for (std::int32_t v : {x.left, x.top, x.width, x.height}) w.le(static_cast<std::uint32_t>(v), 4);
        w.le(x.pen, 2);
        w.le(x.colour, 4);
    }
    for (int i = 0; i < kLayoutPictures; ++i) {
        const LayoutPicture& p = l.pictures[static_cast<std::size_t>(i)];
        w.at(kPicturesAt + kPictureSize * static_cast<std::size_t>(i));
        w.le(static_cast<std::uint32_t>(p.top), 4);
        w.le(static_cast<std::uint32_t>(p.left), 4);
        w.f64(p.scale);
        w.text(p.name, kPictureNameLength);
    }
    w.at(kPageAt);
    w.u8(l.labels);
    // Page values are stored as single bytes or 16-bit words, so larger values lose their high
    // bits.
    for (int v : {l.perRow, l.perColumn, l.marginH, l.marginV}) w.u8(static_cast<std::uint32_t>(v));
    w.le(static_cast<std::uint32_t>(l.pitchH), 2);
    w.le(static_cast<std::uint32_t>(l.pitchV), 2);
    w.u8(l.twist);
    w.u8(l.printerPaper);
    w.le(static_cast<std::uint32_t>(l.paperWidth), 2);
    w.le(static_cast<std::uint32_t>(l.paperHeight), 2);
    w.u8(static_cast<std::uint32_t>(l.qsosPerCard));
    w.le(static_cast<std::uint32_t>(l.rowDistance), 2);
    w.u8(l.crossOut);
    w.u8(static_cast<std::uint32_t>(l.dateFormat));
    w.u8(static_cast<std::uint32_t>(l.freqFormat));
    w.u8(static_cast<std::uint32_t>(l.zeroCode));
    w.u8(static_cast<std::uint32_t>(l.callRows));
    w.u8(l.via);
    w.u8(l.manager);
    w.u8(static_cast<std::uint32_t>(l.sentNrMax));
    w.u8(l.asDesigned);
    w.at(kTextsAt);
    for (const std::string* t : {&l.remarkText, &l.pseText, &l.tnxText, &l.swlText}) w.text(*t, kFixedTextLength);
    w.at(kLastPrintAt);
    w.f64(l.lastPrint);
    return out;
}

std::optional<QslLayout> DecodeQslLayout(std::span<const std::uint8_t> block, double today) {
    // Decoding starts from the defaults; any item, free text or line out of range rejects the
    // whole block.
    if (block.size() < kQslLayoutBlockSize) return std::nullopt;
    Reader r(block);
    QslLayout l = DefaultQslLayout();
    for (int i = 0; i < kLayoutItems; ++i) {
        r.at(kItemsAt + kElementSize * static_cast<std::size_t>(i));
        l.items[static_cast<std::size_t>(i)] = GetElement(r);
        if (!ElementInRange(l.items[static_cast<std::size_t>(i)])) return std::nullopt;
    }
    for (int i = 0; i < kLayoutFreeTexts; ++i) {
        r.at(kFreeAt + kFreeTextSize * static_cast<std::size_t>(i));
        TextElement e = GetElement(r);
        e.text = r.text(kFreeTextLength);
        if (!ElementInRange(e)) return std::nullopt;
        l.freeTexts[static_cast<std::size_t>(i)] = std::move(e);
    }
    for (int i = 0; i < kLayoutLines; ++i) {
        r.at(kLinesAt + kLineSize * static_cast<std::size_t>(i));
        LayoutLine x;
        x.left = r.i32();
        x.top = r.i32();
        x.width = r.i32();
        x.height = r.i32();
        x.pen = static_cast<std::uint16_t>(r.le(2));
        x.colour = static_cast<std::uint32_t>(r.le(4)) & 0xFFFFFF;
        if (!LineInRange(x)) return std::nullopt;
        l.lines[static_cast<std::size_t>(i)] = x;
    }
    for (int i = 0; i < kLayoutPictures; ++i) {
        r.at(kPicturesAt + kPictureSize * static_cast<std::size_t>(i));
        LayoutPicture p;
        p.top = r.i32();
        p.left = r.i32();
        p.scale = r.f64();
        // A bad scale becomes 1.0 rather than rejecting the block.
        if (!std::isfinite(p.scale) || p.scale <= 0 || p.scale > 100) p.scale = 1.0;
        p.name = r.text(kPictureNameLength);
        // A picture is a file of the data directory: a name with a path is not one.
        if (p.name.find_first_of("/\\") != std::string::npos || p.name == "." || p.name == "..") p.name.clear();
        l.pictures[static_cast<std::size_t>(i)] = std::move(p);
    }
    r.at(kPageAt);
    const QslLayout d = DefaultQslLayout();
    l.labels = r.u8() != 0;
    l.perRow = InRange(static_cast<int>(r.u8()), 1, 4, d.perRow);
    l.perColumn = InRange(static_cast<int>(r.u8()), 1, 40, d.perColumn);
    l.marginH = InRange(static_cast<int>(r.u8()), 0, 99, d.marginH);
    l.marginV = InRange(static_cast<int>(r.u8()), 0, 99, d.marginV);
    // Unlike the other page values, the pitch fallbacks are fixed numbers rather than taken from
    // the defaults.
    l.pitchH = InRange(static_cast<int>(r.le(2)), 300, 3000, 1000);
    l.pitchV = InRange(static_cast<int>(r.le(2)), 50, 3000, 254);
    l.twist = r.u8() != 0;
    l.printerPaper = r.u8() != 0;
    l.paperWidth = InRange(static_cast<int>(r.le(2)), 10, 2000, d.paperWidth);
    l.paperHeight = InRange(static_cast<int>(r.le(2)), 10, 2000, d.paperHeight);
    l.qsosPerCard = InRange(static_cast<int>(r.u8()), 1, 50, d.qsosPerCard);
    l.rowDistance = InRange(static_cast<int>(r.le(2)), 1, 999, d.rowDistance);
    l.crossOut = r.u8() != 0;
    l.dateFormat = static_cast<DateFormat>(InRange(static_cast<int>(r.u8()), 0, 5, 0));
    l.freqFormat = static_cast<FreqFormat>(InRange(static_cast<int>(r.u8()), 0, 4, 0));
    l.zeroCode = InRange(static_cast<int>(r.u8()), 0, 3, 0);
    l.callRows = InRange(static_cast<int>(r.u8()), 1, 2, 1);
    l.via = r.u8() != 0;
    l.manager = r.u8() != 0;
    l.sentNrMax = InRange(static_cast<int>(r.u8()), 0, 99, 0);
    const std::uint32_t colours = r.u8();
    // Only the value 1 selects the designed colours.
    l.asDesigned = colours == 1;  // above 1: black
    r.at(kTextsAt);
    for (std::string* t : {&l.remarkText, &l.pseText, &l.tnxText, &l.swlText}) *t = r.text(kFixedTextLength);
    r.at(kLastPrintAt);
    l.lastPrint = r.f64();
    // A last-print value that is not finite, lies in the future or is older than kMaxLastPrintAge
    // becomes today minus kLastPrintFallback.
    if (!std::isfinite(l.lastPrint) || l.lastPrint > today || l.lastPrint < today - kMaxLastPrintAge)
        l.lastPrint = today - kLastPrintFallback;
    return l;
}

LabelPlace LabelOfCard(const QslLayout& l, int startColumn, int startRow, int card) {
    // Without label sheets, each card has its own page (perPage 1).
    const int perRow = l.labels ? l.perRow : 1, perColumn = l.labels ? l.perColumn : 1;
    const int perPage = perRow * perColumn;
    // For example, with 3 across, 8 down, start column 2 and start row 2, start is 4. Card 21 is
    // then index 25: page 1, column 2, row 1.
    const int start = (std::clamp(startRow, 1, perColumn) - 1) * perRow + std::clamp(startColumn, 1, perRow) - 1;
    const int index = start + card;
    return {index / perPage, index % perPage % perRow + 1, index % perPage / perRow + 1};
}

std::pair<int, int> LabelOrigin(const QslLayout& l, int column, int row, int dpiX, int dpiY) {
    // Pitch and tenfold margins are in tenths of a millimetre, and 254 tenths make an inch. Column
    // 2, pitchH 1000, marginH 5 and 300 dpi give (1000 + 50) * 300 / 254 = 1240 pixels.
    const long x = ((column - 1) * static_cast<long>(l.pitchH) + 10L * l.marginH) * dpiX / 254;
    const long y = ((row - 1) * static_cast<long>(l.pitchV) + 10L * l.marginV) * dpiY / 254;
    return {static_cast<int>(x), static_cast<int>(y)};
}

std::pair<int, int> PaperOnPage(const QslLayout& l, int paperWidthMm, int paperHeightMm) {
    const int shortSide = std::min(paperWidthMm, paperHeightMm), longSide = std::max(paperWidthMm, paperHeightMm);
    // Portrait only for label sheets with more than one label across or down; twist inverts the
    // choice.
    bool portrait = l.labels && (l.perRow > 1 || l.perColumn > 1);
    if (l.twist) portrait = !portrait;
    return portrait ? std::pair{shortSide, longSide} : std::pair{longSide, shortSide};
}

std::pair<int, int> LargestLabel(const QslLayout& l, int paperWidthMm, int paperHeightMm) {
    const auto [width, height] = PaperOnPage(l, paperWidthMm, paperHeightMm);
    const int perRow = l.labels ? std::max(l.perRow, 1) : 1, perColumn = l.labels ? std::max(l.perColumn, 1) : 1;
    // Results are in tenths of a millimetre. A 210 mm width with 5 mm margins and 3 labels across
    // gives 10 * 200 / 3 = 666.
    return {std::max(0, 10 * (width - 2 * l.marginH)) / perRow, std::max(0, 10 * (height - 2 * l.marginV)) / perColumn};
}

void SetLabelPitch(QslLayout& l, int paperWidthMm, int paperHeightMm, int shiftH, int shiftV) {
    const auto [largestH, largestV] = LargestLabel(l, paperWidthMm, paperHeightMm);
    const bool rows = l.labels && l.perRow > 1, columns = l.labels && l.perColumn > 1;
    // A shift is used only with several labels in that direction and when it lies between 0 and
    // the largest label. The result is clamped to the ranges that DecodeQslLayout accepts.
    l.pitchH = std::clamp(rows && shiftH > 0 && shiftH < largestH ? shiftH : largestH, 300, 3000);
    l.pitchV = std::clamp(columns && shiftV > 0 && shiftV < largestV ? shiftV : largestV, 50, 3000);
}

// Returns tenths of a millimetre. Up to four whole digits and one decimal are allowed, after a
// comma or a point, with blanks trimmed at the ends. "12,5" gives 125, "7." gives 70 and ",5"
// gives 5. Empty text, "." or any other character gives nullopt.
std::optional<int> ParseShiftMm(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int whole = 0, tenths = 0, digits = 0, decimals = -1;
    for (char c : text) {
        if (c == ',' || c == '.') {
            if (decimals >= 0) return std::nullopt;
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            if (decimals < 0) {
                if (++digits > 4) return std::nullopt;
                whole = whole * 10 + (c - '0');
            } else {
                if (++decimals > 1) return std::nullopt;
                tenths = c - '0';
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 && decimals <= 0) return std::nullopt;
    return whole * 10 + tenths;
}

}  // namespace orvane
