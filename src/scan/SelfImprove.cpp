/*
 * Walks every QSO of every log file, builds an improved copy of each from the worked index, and
 * asks before rewriting the record through the log writer. ImproveRecord does the per-record work:
 * WorkedStatus gathers what the other QSOs of the call hold, with OthersReader hiding the record
 * itself, and a WAE country and a band from the frequency are added too. Each added field becomes
 * one text line. SelfImprove drives the run under a progress window, keeps its counts in
 * SelfImproveResult and stops at the first abort or failed write.
 */
#include "scan/SelfImprove.h"

#include <span>

#include "base/Bands.h"
#include "base/Frequency.h"
#include "base/Messages.h"
#include "base/Progress.h"
#include "base/TextHelpers.h"
#include "log/IotaReference.h"
#include "log/LogFiles.h"
#include "qso/WorkedIndex.h"
#include "qso/WorkedStatus.h"

namespace orvane {

std::string improvemsg::StartQuestion() {
    return "Attention:\r\nThis function may add log data and run a long time.\r\nFor more information select \"Help\".\r\nStart ?";
}

std::string improvemsg::StoreQuestion(std::string_view call, const std::vector<std::string>& changes) {
    std::string text = "Additional data for " + std::string(call) + "\r\n";
    for (const std::string& c : changes) text += c + "\r\n";
    return text + "Store ?";
}

namespace {

// The QSO under study is no "other" QSO of its call.
class OthersReader final : public WorkedRecordReader {
public:
    OthersReader(WorkedRecordReader& inner, int file, int record) : inner_(inner), file_(file), record_(record) {}
    bool readWorked(int fileIndex, int recordIndex, QsoRecord& rec) override {
        // Reporting the studied record as unreadable keeps its own fields from counting as
        // agreement among the other QSOs.
        if (fileIndex == file_ && recordIndex == record_) return false;
        return inner_.readWorked(fileIndex, recordIndex, rec);
    }
    void prefetchWorked(int fileIndex, int recordIndex) override { inner_.prefetchWorked(fileIndex, recordIndex); }

private:
    WorkedRecordReader& inner_;
    int file_, record_;
};

template <std::size_t N>
void Note(std::vector<std::string>& changes, std::string_view field, const CountedString<N>& before,
          const CountedString<N>& after) {
    // Trimmed texts are compared, so a change only in surrounding blanks is not reported; the line
    // carries the trimmed new value.
    if (TrimBlanks(before.view()) != TrimBlanks(after.view()))
        changes.push_back(std::string(field) + ": " + std::string(TrimBlanks(after.view())));
}

}  // namespace

QsoRecord ImproveRecord(const WorkedIndex& index, WorkedRecordReader& reader, const QsoRecord& rec, int fileIndex,
                        int recordIndex, const std::function<std::string(std::string_view)>& waeOf,
                        std::vector<std::string>& changes) {
    changes.clear();
    QsoRecord out = rec;
    OthersReader others(reader, fileIndex, recordIndex);
    WorkedStatusResult r = WorkedStatus(index, others, rec);
    r.earlier.neverPrint = false;  // the print mark is the QSL work's, not data to add
    // takeOver writes what the other QSOs gave into out; the lines below compare out with rec
    // field by field to list what that changed.
    r.earlier.takeOver(out);
    Note(changes, "Name", rec.name, out.name);
    Note(changes, "Locator", rec.locator, out.locator);
    Note(changes, "District", rec.district, out.district);
    Note(changes, "Manager", rec.manager, out.manager);
    Note(changes, "Award1", rec.count1, out.count1);
    Note(changes, "Award2", rec.count2, out.count2);
    if (rec.cq != out.cq) changes.push_back("CQ: " + std::to_string(out.cq));
    if (rec.itu != out.itu) changes.push_back("ITU: " + std::to_string(out.itu));
    if (rec.iotaNumber != out.iotaNumber) changes.push_back("IOTA: " + IotaText({out.iotaNumber, out.iotaContinent}));
    // A WAE country is filled in only when none is set and a lookup is given; an empty lookup
    // result adds nothing.
    if (waeOf && TrimBlanks(out.waeCountry.view()).empty()) {
        const std::string wae = waeOf(TrimBlanks(rec.callSign.view()));
        if (!wae.empty()) {
            out.waeCountry.assign(wae);
            changes.push_back("WAE: " + wae);
        }
    }
    // Only a record with an unknown band and a positive frequency gets a band, e.g. 14025000 Hz
    // gives the line "14025000Hz -> Band " followed by the trimmed label of the band found.
    if (out.band == kUnknownBand && out.frequencyHz > 0) {
        const int band = BandOfFrequency(out.frequencyHz);
        if (band != kUnknownBand) {
            out.band = static_cast<std::uint8_t>(band);
            changes.push_back(std::to_string(out.frequencyHz) + "Hz -> Band " + std::string(TrimmedBandLabel(band)));
        }
    }
    return out;
}

SelfImproveResult SelfImprove(FileSystem& fs, LogFiles& logs, const WorkedIndex& index, Messages& messages, Progress& progress,
                              const std::function<std::string(std::string_view)>& waeOf) {
    SelfImproveResult result;
    if (messages.ask(MessageKind::Confirmation, improvemsg::StartQuestion(), Buttons::YesNo) != Answer::Yes) {
        result.aborted = true;
        return result;
    }
    ProgressShown shown(progress, std::string(improvemsg::kProcessing), "", true);
    LogFilesWorkedReader reader(fs, logs);
    bool yesToAll = false;
    const int files = logs.table().count();
    // Files are numbered from 1; the outer condition also ends the run after an abort or a failed
    // write, because the inner break only leaves the current file.
    for (int f = 1; f <= files && !result.aborted && !result.failed; ++f) {
        const std::string name = logs.table().at(f).name;
        if (name.empty()) continue;
        const int last = logs.LastQsoIndexQuiet(name);
        for (int i = 0; i <= last; ++i) {
            // Each file takes an equal share of 100 in integer steps, e.g. 4 files, file 2, record
            // 50 of 100 give 25 + 50 * 100 / 4 / 100 = 37. A false return (Escape) aborts the run.
            if (!progress.StepProgress((f - 1) * 100 / files + i * 100 / files / std::max(last + 1, 1))) {
                result.aborted = true;
                break;
            }
            QsoRecord rec;
            bool present = false;
            // A record that cannot be read or is not present is skipped and not counted as
            // examined.
            if (!logs.ReadQsoQuiet(rec, name, i, present) || !present) continue;
            ++result.examined;
            std::vector<std::string> changes;
            QsoRecord better = ImproveRecord(index, reader, rec, f, i, waeOf, changes);
            if (changes.empty()) continue;
            if (!yesToAll) {
                const Answer a = messages.ask(MessageKind::Confirmation,
                                              improvemsg::StoreQuestion(TrimBlanks(rec.callSign.view()), changes),
                                              Buttons::YesNoAbortYesToAll);
                if (a == Answer::Abort) {
                    result.aborted = true;
                    break;
                }
                if (a == Answer::No) continue;
                // Yes asks again at the next change, while YesToAll stores every later change
                // without asking.
                yesToAll = a == Answer::YesToAll;
            }
            int fileIndex = f, at = i;
            // The old record leaves the index and counters before the write; if the write fails it
            // is announced again at its place, so they still match the file.
            logs.AnnounceRemoved(rec, f, i);
            if (!logs.WriteQso(better, name, WriteOptions{}, at, fileIndex)) {
                (void)logs.AnnounceStored(std::span<const QsoRecord>(&rec, 1), f, i);
                result.failed = true;
                break;
            }
            ++result.changed;
        }
    }
    return result;
}

}  // namespace orvane
