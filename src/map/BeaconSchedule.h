// The NCDXF/IARU beacon network: 18 beacons on 5 bands in a three-minute cycle, each sending
// 10 seconds on a band before it moves to the next, so that each band always carries one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane {

inline constexpr int kBeaconCount = 18;
inline constexpr int kBeaconBandCount = 5;
inline constexpr int kBeaconCycleSeconds = 180;

// In cycle order (rows 1 to 18).
inline constexpr std::array<std::string_view, kBeaconCount> kBeacons = {
    "4U1UN", "VE8AT", "W6WX", "KH6RS", "ZL6B", "VK6RBP", "JA2IGY", "RR9O", "VR2B",
    "4S7B",  "ZS6DN", "5Z4B", "4X6TU", "OH2B", "CS3B",   "LU4AA",  "OA4B", "YV5B"};
// Columns 1 to 5, in kHz.
inline constexpr std::array<int, kBeaconBandCount> kBeaconKhz = {14100, 18110, 21150, 24930, 28200};

inline constexpr std::string_view kBeaconCaption = "NCDXF/IARU Beacon Schedule";
inline constexpr std::string_view kBeaconHelpSync = "Click just after heard call sign into its field to synchronize clock.";
inline constexpr std::string_view kBeaconHelpBand = "Click to frequency to change band";
inline constexpr std::string_view kBeaconHelpMarks = "Press any key to remember conds";

// The row (1 to 18) of the beacon on the air in column (1 to 5) at that minute and second of
// UTC, with the clock correction (seconds 0 to 179).
int BeaconRow(int minute, int second, int correction, int column);

// The correction that makes the beacon of row in column 4 seconds into its slot now: the
// operator clicks just after hearing its call. 0 to 179.
int BeaconCorrection(int row, int column, int minute, int second);

// What the window keeps while the program runs: the band, the correction, the marks of the
// beacons heard, and the beacon last followed (forgotten at each opening).
class BeaconFollower {
public:
    int column() const { return column_; }
    void chooseColumn(int column);
    int correction() const { return correction_; }
    void synchronize(int row, int minute, int second);
    bool marked(int row, int column) const;
    void toggleMark(int row, int column);
    // The window opens: the next follow hands the beacon on the air over again.
    void opened() { current_ = 0; }
    int current() const { return current_; }
    // The row now on the air when it differs from the one followed last, else 0.
    int follow(int minute, int second);

private:
    int column_ = 1;
    int correction_ = 0;
    int current_ = 0;
    std::array<std::array<bool, kBeaconBandCount>, kBeaconCount> marks_{};
};

}  // namespace orvane
