// "Round members": the stations of a net or round-table worked in turn. Each line of the list
// owns a whole QSO entry; the QSO window always edits the entry of the selected line, parks a
// station with "Add Call Sign", steps from station to station, and a station leaves the round
// when its QSO is logged or removed. Nothing of it is written to disk.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

inline constexpr int kRoundSlots = 50;
inline constexpr int kMaxRoundLines = 49;
inline constexpr std::string_view kRoundCaption = "Round members";
std::string RoundFullMessage();  // "Max. round size (49)= reached."

// The call in a 16-character column, the name in a 13-character one, then the QTH; no blanks at
// the end. An entry without call, name and QTH gives an empty (free) line.
std::string RoundLineText(const QsoRecord& entry);

class RoundModel {
public:
    RoundModel();

    const std::vector<std::string>& lines() const { return lines_; }
    std::optional<int> selected() const { return selected_; }
    int currentMember() const { return current_; }
    const QsoRecord& slot(int line) const { return slots_.at(static_cast<std::size_t>(line)); }
    // Shown from the first "Add Call Sign" until the last member leaves.
    bool visible() const { return visible_; }
    bool hasMembers() const;
    // No room for another member: 49 lines. "Add Call Sign" then leaves the entry in the window
    // (and on its line) rather than start afresh and lose it at the next mirror.
    bool full() const { return lines_.size() >= static_cast<std::size_t>(kMaxRoundLines); }

    // The selected line takes the entry (its call, name and QTH as its text); a free line
    // always follows.
    void MirrorEntry(const QsoRecord& entry);
    // "Add Call Sign", after the QSO window has started a fresh entry (the typed station stays
    // on its line as last mirrored): false when the round is full (49 lines).
    bool AddRoundMember(const QsoRecord& freshEntry);
    // The entry the QSO window takes after the selection moved to line (the entry it had goes
    // back to its own line); none when nothing changes. startAfresh: the chosen line's entry is
    // empty, the window starts a new QSO (date and time now).
    struct Choice {
        QsoRecord entry;
        bool startAfresh = false;
    };
    std::optional<Choice> ChooseRoundMember(int line, const QsoRecord& entry);
    // Right and Left: the next or the previous line, around the end.
    std::optional<Choice> Step(int direction, const QsoRecord& entry);
    // After a QSO was logged or removed: its line leaves, the others move up, and the member of
    // the first line comes into the window (the choice). False, and the window hides, when no
    // member is left.
    bool DropRoundMember(const QsoRecord& entry, std::optional<Choice>& taken);

private:
    std::optional<int> FirstFreeLine();

    std::array<QsoRecord, kRoundSlots> slots_{};
    std::vector<std::string> lines_;
    std::optional<int> selected_;
    int current_ = 0;
    bool visible_ = false;
};

}  // namespace orvane
