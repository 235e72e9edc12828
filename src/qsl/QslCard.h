// What one QSL card shows, as the print job prepares it from the print list and the layout:
// the call text (with its manager, the zero code, split over two rows), and one row per QSO
// with the date, time, frequency, mode, report and remark in the layout's formats.
#pragma once

#include <string>
#include <vector>

#include "log/QsoRecord.h"
#include "qsl/QslLayout.h"

namespace orvane {

struct CardRow {
    std::string date, time, frequency, mode, rst, remark;
    std::string op, remarks, name;  // for the "<op>", "<rem>" and "<name>" remark texts
    bool received = false;
};

struct CardData {
    std::string callText;
    std::vector<CardRow> rows;  // at most q
    bool swl = false;
    std::string swlReport;
    std::string entity;
    bool empty = false;  // the designer's card without QSO data
};

// 17 June 2001: "2001-06-17", "06/17/2001", "06/17, 2001", "Jun 17, 2001", "17.06.2001",
// "17.Jun.2001" (May: "17.May 2001", a day below 10 padded with a blank).
std::string CardDate(const QsoDate& date, DateFormat format);
// By the frequency format; outside the bands a band format gives "xx.xxx", without a frequency
// (or at the band's lower edge) a frequency format gives the band.
std::string CardFrequency(int band, std::int64_t frequencyHz, FreqFormat format);
CardRow CardRowOf(const QsoRecord& qso, const QslLayout& layout);

// The call as printed: the manager cut ("manager"), " via" removed (without "'via'"), every
// "0" replaced by the zero code, split over two rows when asked; heightPercent below 100 when
// the text is longer than 17 characters.
struct CardCall {
    std::string first, second;
    int heightPercent = 100;
    bool entityDots = false;  // "manager": the entity prints as "..."
};
CardCall CardCallText(const std::string& callText, const QslLayout& layout);

// The remark column of a row: the prepared remark with an empty Remark text or on an SWL card,
// the operator for "<op>", the QSO's remarks for "<rem>", otherwise the text on the first row
// with "<name>" replaced by the last name of the rows.
std::string CardRemark(const CardData& card, std::size_t row, const QslLayout& layout);

}  // namespace orvane
