// The VHF contest window's squares on the worked-locator map: "&Square Map" shows the contest's
// squares with the slider over its hours, each logged QSO adds its square.
#pragma once

namespace orvane {

class TContVHFForm;
class TSquareMapForm;

void ConnectVhfSquareMap(TContVHFForm& form, TSquareMapForm& map);

}  // namespace orvane
