// The 36 field groups of a record: the error set of validation and the difference set of
// comparison share this numbering; the labels are those of the repair window.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace orvane {

inline constexpr int kFieldGroupCount = 36;

namespace field {
enum : int {
    Ordinary = 0, Date, Utc1, Utc2, CallSign, SentRst, SentNr, RcvdRst, RcvdNr, Band,
    Frequency, Mode, Qth, Name, Remarks, QslFlags, Country, Continent, Operator, TxNr,
    Power, ContMult1, ContMult2, Points, QtcSerNr, Locator, Iota, District, Cq, Itu,
    Manager, QslSent, Award1, Award2, WaeCountry, Checksum,
};
}  // namespace field

inline constexpr std::array<std::string_view, kFieldGroupCount> kFieldGroupLabels{
    "qso type", "date",     "begin time", "end time", "call",       "sent rst", "sent nr",
    "rcvd rst", "rcvd nr",  "band",       "Hz",       "mode",       "qth",      "name",
    "remarks",  "qsl",      "country",    "continent", "operator",  "tx id",    "power",
    "multi1",   "multi2",   "points",     "qtc ser nr", "locator",  "iota",     "district",
    "CQ zone",  "ITU zone", "manager",    "qsl sent", "award 1",    "award 2",  "WAE country",
    "checksum",
};

class FieldSet {
public:
    void set(int group) { bits_ |= std::uint64_t{1} << group; }
    bool test(int group) const { return (bits_ >> group) & 1u; }
    void setAll() { bits_ = (std::uint64_t{1} << kFieldGroupCount) - 1; }
    int count() const { return std::popcount(bits_); }
    bool empty() const { return bits_ == 0; }
    std::uint64_t bits() const { return bits_; }
    bool operator==(const FieldSet&) const = default;

private:
    std::uint64_t bits_ = 0;
};

}  // namespace orvane
