// The state all entry fields of the program share: the overwrite switch (Insert toggles it
// in every field of every window at once), its forcing by special fields, and the flag with
// which code that fills fields itself keeps their change events quiet.
#pragma once

namespace orvane {

class EntryFieldMode {
public:
    bool overwrite() const { return overwrite_; }
    void toggleOverwrite() { overwrite_ = !overwrite_; }

    // Overwrite for a while; the first forcing saves the mode and the first restoring brings it
    // back, nested calls are not counted.
    void ForceOverwrite() {
        if (!forced_) saved_ = overwrite_;
        forced_ = true;
        overwrite_ = true;
    }
    void RestoreOverwrite() {
        if (!forced_) return;
        forced_ = false;
        overwrite_ = saved_;
    }

    bool changesSuppressed() const { return suppress_ > 0; }

    // Keeps change events of fields from firing while code fills them.
    class Quiet {
    public:
        explicit Quiet(EntryFieldMode& mode) : m_(mode) { ++m_.suppress_; }
        ~Quiet() { --m_.suppress_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        EntryFieldMode& m_;
    };

private:
    bool overwrite_ = false;
    bool forced_ = false;
    bool saved_ = false;
    int suppress_ = 0;
};

// The one-character selection of overwrite mode: where it stands for a cursor position, and
// where the arrow keys move it. At the end of the text nothing is selected (typing appends).
struct FieldSelection {
    int start = 0;
    int length = 0;
};
FieldSelection OverwriteSelection(int textLength, int cursor);
// step -1 for Left and Up, +1 for Right and Down; cursor is the selection's start.
FieldSelection MoveOverwriteSelection(int textLength, int cursor, int step);

// The entry after current in a pick list, from the last back to the first; -1 for an empty list.
int NextPickListEntry(int current, int count);

}  // namespace orvane
