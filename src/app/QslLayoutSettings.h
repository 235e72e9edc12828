// The QSL layout of the current operator, kept as its block of the operator's settings.
#pragma once

#include "qsl/QslLayout.h"

namespace orvane {

class Station;

// The stored layout; the built-in one while the block holds none that passes its checks.
QslLayout LoadQslLayout(Station& station);
// Into the operator's settings, saved with them.
void StoreQslLayout(Station& station, const QslLayout& layout);

}  // namespace orvane
