// "Export DXCC application records": for the awards applied for (CW, phone, RTTY, mixed, and
// the bands of 5-band DXCC), one QSO confirmed by card for every entity and award slot, chosen
// so that as few cards as possible are needed, written as a sorted text list.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "log/QsoRecord.h"

namespace orvane {

class CountryTables;
class FileSystem;
class LogFiles;
class Messages;
class WorkedIndex;
class WorkedStatistics;

inline constexpr std::string_view kDxccApplicationCaption = "Export DXCC application records";
inline constexpr std::string_view kDxccRecordFile = "DXCC_rec.txt";
inline constexpr std::string_view kDxccRecordFileType = "DXCC record file";
inline constexpr int kDxccBands = 11;  // 160 m ... 2 m
inline constexpr int kDxccDefaultLimit = 335;
inline constexpr std::array<std::string_view, 15> kDxccAwardItems{
    "CW", "PHONE", "RTTY", "MIXED", "160 m", " 80 m", " 40 m", " 30 m", " 20 m", " 17 m", " 15 m", " 12 m", " 10 m",
    "  6 m", "  2 m"};

struct DxccChoice {
    std::bitset<4> classes;        // CW, phone, other, MIXED
    std::bitset<kDxccBands> bands;  // band indexes 0..10
    int limit = kDxccDefaultLimit;  // entities per band in the band award, 1..335
};

// Which slots of an entity are confirmed by card: [band][class 0..2].
using DxccSlots = std::array<std::array<bool, 3>, kBandCount>;

// The slots an entity needs for the chosen awards; bandCounters are the band award's running
// counts over the entities so far (the limit applies to them).
DxccSlots PlanDxccSlots(const DxccSlots& confirmed, const DxccChoice& choice,
                        std::array<int, kDxccBands>& bandCounters);

// A card-confirmed QSO of the entity, in index order.
struct DxccQso {
    std::string call;
    int band = 0;
    int cls = 0;
    QsoDate date;
};
// One card: a call and the QSOs of it that go on the application.
struct DxccCard {
    std::string call;
    std::vector<DxccQso> qsos;
};
// The greedy choice: the call that covers most needed slots (then the shorter call, then the
// one found first), again until no needed slot is covered.
std::vector<DxccCard> ChooseDxccCards(const std::vector<DxccQso>& qsos, DxccSlots needed);

struct DxccResult {
    std::array<int, 4> available{};          // entities confirmed per class 0..2, and any
    std::array<int, kDxccBands> availableBands{};
    std::array<int, 4> writtenClasses{};
    std::array<int, kDxccBands> writtenBands{};
    long records = 0;
    long cards = 0;
    std::string text;  // the file's text
};

// The sort line of a QSO and the file line it stands for.
std::string DxccSortLine(const DxccQso& q, bool singleQsoCard, int entityNumber, std::string_view entityName);
std::string DxccFileLine(const DxccQso& q, std::string_view entityName);
// "CW", "Phone" or "RTTY" padded to 8: the mode class of the QSO as the award counts it.
std::string DxccModeWord(int cls);

// "Available": from the card counters only.
void CountDxccAvailable(const WorkedStatistics& statistics, const CountryTables& tables, DxccResult& result);
// The whole export into result.text; QSOs that cannot be read are skipped.
void BuildDxccApplication(const WorkedStatistics& statistics, const CountryTables& tables, const WorkedIndex& index,
                          LogFiles& logs, const DxccChoice& choice, DxccResult& result);
// Writes the file (or says "File writing failed !").
bool WriteDxccApplication(FileSystem& fs, Messages& messages, const std::string& path, const DxccResult& result);

}  // namespace orvane
