/*
 * Moves notes from the remarks into their own fields: the CBA flag, the QSL manager and its sure
 * flag. On the way the remarks are upper-cased and trimmed. The satellite helpers look for the SAT
 * word and insert it without changing the remaining remarks.
 */
#include "log/RemarkConventions.h"

#include <algorithm>
#include <string>

#include "base/TextHelpers.h"
#include "log/QsoRecord.h"

namespace orvane {

namespace {

bool LetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

void ApplyRemarkConventions(QsoRecord& rec) {
    std::string remarks(TrimBlanks(UpperText(rec.remarks.view())));
    if (std::size_t cba = remarks.find("CBA"); cba != std::string::npos) {
        rec.cba = 1;
        // Four characters go: "CBA" and the character after it, so "CBA VIA X" leaves "VIA X". A
        // "!" still at the front is then removed.
        remarks.erase(cba, 4);
        remarks = std::string(TrimBlanks(remarks));
        if (!remarks.empty() && remarks.front() == '!') remarks.erase(0, 1);
    }
    // "VIA " is searched first. The manager runs from after the four-character keyword to the next
    // blank or "!".
    std::size_t at = remarks.find("VIA ");
    if (at == std::string::npos) at = remarks.find("QSL ");
    if (at != std::string::npos) {
        std::size_t start = at + 4;
        std::size_t end = remarks.find_first_of(" !", start);
        if (end == std::string::npos) end = remarks.size();
        std::string manager = remarks.substr(start, end - start);
        // A "!" right behind the manager, or one character later, marks it as sure.
        for (std::size_t p : {end, end + 1}) {
            // For example, "VIA DL1XYZ !" gives manager "DL1XYZ", and the "!" at position 11 sets
            // ok. Erasing positions 0 to 9 then leaves empty remarks.
            if (p < remarks.size() && remarks[p] == '!') {
                rec.ok = 1;
                remarks[p] = ' ';
                break;
            }
        }
        // The manager is cut to 8 characters, then one trailing character that is not a letter or
        // digit is dropped.
        if (manager.size() > 8) manager.resize(8);
        if (!manager.empty() && !LetterOrDigit(manager.back())) manager.pop_back();
        rec.manager = manager;
        remarks.erase(at, end - at);
        remarks = std::string(TrimBlanks(remarks));
    }
    rec.remarks = remarks;
}

bool HasSatelliteMark(std::string_view remarks) {
    // Every export asks: a scan without copies.
    std::size_t i = 0;
    while (i < remarks.size()) {
        while (i < remarks.size() && remarks[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < remarks.size() && remarks[i] != ' ') ++i;
        // Only words of exactly three characters are upper-cased and compared.
        if (i - start == kSatelliteMark.size() && UpperText(remarks.substr(start, i - start)) == kSatelliteMark)
            return true;
    }
    return false;
}

std::string WithSatelliteMark(std::string_view remarks, bool firstWordIsMode) {
    remarks = TrimBlanks(remarks);
    if (HasSatelliteMark(remarks)) return std::string(remarks);
    std::string out;
    if (firstWordIsMode) {
        // Without a blank, the whole text is the first word, and the mark goes after it.
        const std::size_t end = std::min(remarks.find(' '), remarks.size());
        out = std::string(remarks.substr(0, end)) + ' ' + std::string(kSatelliteMark);
        remarks.remove_prefix(end);
    } else {
        out = std::string(kSatelliteMark);
    }
    remarks = TrimBlanks(remarks);
    if (!remarks.empty()) out += ' ' + std::string(remarks);
    return out;
}

}  // namespace orvane
