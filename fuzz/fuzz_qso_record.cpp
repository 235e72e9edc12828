// The 364-byte QSO record: decoded, checked and repaired, encoded and decoded again; the
// repaired record must read back as it was written.
#include <array>
#include <cstring>

#include "FuzzSupport.h"
#include "log/QsoRecord.h"
#include "log/QsoRecordOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    std::array<std::uint8_t, kQsoRecordSize> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    QsoRecord rec = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(bytes));
    (void)RecordChecksumOk(rec);
    (void)QsoKey(rec);
    (void)QslStatusText(rec);
    (void)ModeText(rec.mode, rec.remarks.view());
    (void)ValidateQsoRecord(rec, true);
    QsoBytes written = EncodeQsoRecord(rec);
    QsoRecord again = DecodeQsoRecord(std::span<const std::uint8_t, kQsoRecordSize>(written));
    if (EncodeQsoRecord(again) != written) __builtin_trap();
    return 0;
}
