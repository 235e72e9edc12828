/*
 * Reads and writes the QSL layout as a fixed block inside the operator section's kept bytes. The
 * static_assert keeps the settings layout's field size equal to the codec's block size.
 */
#include "app/QslLayoutSettings.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "app/SettingsLayout.h"
#include "app/Station.h"
#include "base/DateTime.h"

namespace orvane {

namespace {
constexpr SettingsField kBlock = FieldOf(layout::kSection, "qslLayout");
static_assert(kBlock.size == kQslLayoutBlockSize, "the layout fills its block of the operator section");
}  // namespace

QslLayout LoadQslLayout(Station& st) {
    const std::span<const std::uint8_t> block(st.operatorSection.kept.data() + kBlock.offset, kBlock.size);
    // The decoder receives the floored current UTC time along with the block.
    if (auto layout = DecodeQslLayout(block, std::floor(UtcNow(st.clock())))) return *layout;
    QslLayout fresh = DefaultQslLayout();
    // A fresh layout's lastPrint starts 30 below the floored current time, so it lies in the past.
    fresh.lastPrint = std::floor(UtcNow(st.clock())) - 30;
    return fresh;
}

void StoreQslLayout(Station& st, const QslLayout& layout) {
    const std::vector<std::uint8_t> bytes = EncodeQslLayout(layout);
    // The encoded bytes overwrite the block in place; the other bytes of the section stay as they
    // were.
    std::copy(bytes.begin(), bytes.end(), st.operatorSection.kept.begin() + static_cast<std::ptrdiff_t>(kBlock.offset));
    st.settingsChanged = true;
}

}  // namespace orvane
