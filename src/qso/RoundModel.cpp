/*
 * Keeps the round list. lines_ holds the text of each line and slots_ the whole entry behind it.
 * selected_ is the highlighted line and current_ the line whose entry the window holds.
 * MirrorEntry copies the window's entry onto the selected line. ChooseRoundMember and Step put the
 * window's entry back on its line and hand out the chosen one, and DropRoundMember removes a line
 * and moves the rest up. FirstFreeLine appends a free line when none is left, until the list
 * reaches 49 lines.
 */
#include "qso/RoundModel.h"

#include <algorithm>

namespace orvane {

namespace {

// The text is cut to width and then padded with blanks, so the columns line up.
std::string Column(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

bool InRange(int line) { return line >= 0 && line < kRoundSlots; }

}  // namespace

std::string RoundFullMessage() {
    return "Max. round size (" + std::to_string(kMaxRoundLines) + ")= reached.";
}

std::string RoundLineText(const QsoRecord& entry) {
    std::string text = Column(entry.callSign.view(), 16) + Column(entry.name.view(), 13) + std::string(entry.qth.view());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The list starts with one free line and no selection.
RoundModel::RoundModel() : lines_(1) {}

bool RoundModel::hasMembers() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) { return !l.empty(); });
}

std::optional<int> RoundModel::FirstFreeLine() {
    // With 49 or more lines nothing is reported or added; with 48 lines and none free, the append
    // makes the 49th.
    if (lines_.size() > static_cast<std::size_t>(kMaxRoundLines - 1)) return std::nullopt;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].empty()) return static_cast<int>(i);
    // None free: one is added, and it is the one reported.
    lines_.emplace_back();
    return static_cast<int>(lines_.size() - 1);
}

void RoundModel::MirrorEntry(const QsoRecord& entry) {
    (void)FirstFreeLine();
    if (!selected_ || !InRange(*selected_) || *selected_ >= static_cast<int>(lines_.size())) selected_ = 0;
    slots_[static_cast<std::size_t>(*selected_)] = entry;
    lines_[static_cast<std::size_t>(*selected_)] = RoundLineText(entry);
    (void)FirstFreeLine();
}

bool RoundModel::AddRoundMember(const QsoRecord& freshEntry) {
    const std::optional<int> free = FirstFreeLine();
    if (!free) return false;
    // Selection and current both move to the free line, and the fresh entry waits in its slot.
    visible_ = true;
    selected_ = *free;
    current_ = *free;
    slots_[static_cast<std::size_t>(*free)] = freshEntry;
    return true;
}

std::optional<RoundModel::Choice> RoundModel::ChooseRoundMember(int line, const QsoRecord& entry) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) line = 0;
    selected_ = line;
    if (line == current_) return std::nullopt;
    std::optional<Choice> choice;
    // The window's entry goes back to its own slot and line before the chosen slot is read.
    // startAfresh is set when the chosen slot has an empty call.
    if (InRange(current_)) {
        slots_[static_cast<std::size_t>(current_)] = entry;
        if (current_ < static_cast<int>(lines_.size())) lines_[static_cast<std::size_t>(current_)] = RoundLineText(entry);
        const QsoRecord& chosen = slots_[static_cast<std::size_t>(line)];
        choice = Choice{chosen, chosen.callSign.length == 0};
    }
    current_ = line;
    return choice;
}

std::optional<RoundModel::Choice> RoundModel::Step(int direction, const QsoRecord& entry) {
    const int count = static_cast<int>(lines_.size());
    int line;
    // Forward wraps from the last line to 0, and backward from 0 to the last. With no selection,
    // forward starts at 0 and backward at the last line.
    if (direction > 0) line = selected_ && *selected_ + 1 < count ? *selected_ + 1 : 0;
    else line = selected_ && *selected_ > 0 ? *selected_ - 1 : count - 1;
    return ChooseRoundMember(line, entry);
}

bool RoundModel::DropRoundMember(const QsoRecord& entry, std::optional<Choice>& taken) {
    taken.reset();
    // Without a valid selection nothing is removed and true is returned.
    if (!selected_ || !InRange(*selected_) || *selected_ >= static_cast<int>(lines_.size())) return true;
    const int gone = *selected_;
    // Slots move up one place, so each slot stays paired with its line after the erase.
    for (int i = gone; i + 1 < static_cast<int>(lines_.size()) && i + 1 < kRoundSlots; ++i)
        slots_[static_cast<std::size_t>(i)] = slots_[static_cast<std::size_t>(i + 1)];
    lines_.erase(lines_.begin() + gone);
    selected_.reset();
    if (hasMembers()) {
        current_ = FirstFreeLine().value_or(0);
        // The entry (blank by now) waits on the free line; the member of the first line comes in.
        taken = ChooseRoundMember(0, entry);
        return true;
    }
    // With no member left, the list goes back to one free line and is hidden.
    lines_.assign(1, std::string());
    visible_ = false;
    return false;
}

}  // namespace orvane
