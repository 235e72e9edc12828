// A readable rendering of one field group of a record, for the repair window's columns.
#pragma once

#include <string>

#include "log/QsoRecord.h"

namespace orvane {

std::string FieldGroupText(const QsoRecord& rec, int group);

}  // namespace orvane
