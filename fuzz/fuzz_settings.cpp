// The settings image and an operator section of any bytes: decoded, encoded, decoded again;
// the second encoding must equal the first.
#include <vector>

#include "FuzzSupport.h"
#include "app/Settings.h"
#include "app/SettingsLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    // The input fills the image from its start; the rest keeps the default image, so that
    // short inputs reach the later fields through the seeds.
    SettingsBytes image = EncodeSettings(DefaultSettings());
    std::copy(data, data + std::min(size, image.size()), image.begin());
    SettingsBytes once = EncodeSettings(DecodeSettings(image.data()));
    if (EncodeSettings(DecodeSettings(once.data())) != once) __builtin_trap();

    std::vector<std::uint8_t> section(kOperatorSectionSize, 0);
    std::copy(data, data + std::min(size, section.size()), section.begin());
    SettingsBytes op = EncodeOperatorSection(DecodeOperatorSection(section.data()));
    if (EncodeOperatorSection(DecodeOperatorSection(op.data())) != op) __builtin_trap();
    return 0;
}
