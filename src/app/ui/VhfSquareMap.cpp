/*
 * Wires the VHF contest form's two callbacks to the square map, converting each VhfMapSquare into
 * a ContestSquare. Both lambdas capture the map by reference, so the map must outlive any call to
 * these callbacks.
 */
#include "app/ui/VhfSquareMap.h"

#include "contest/ui/TContVHFForm.h"
#include "map/SquareMap.h"
#include "map/ui/TSquareMapForm.h"

namespace orvane {

namespace {

ContestSquare MapSquareOf(const VhfMapSquare& s) { return {s.locator, s.band, s.cls, s.hour}; }

}  // namespace

void ConnectVhfSquareMap(TContVHFForm& form, TSquareMapForm& map) {
    form.showSquareMap = [&map](std::vector<VhfMapSquare> qsos, int hours) {
        std::vector<ContestSquare> squares;
        squares.reserve(qsos.size());
        for (const VhfMapSquare& s : qsos) squares.push_back(MapSquareOf(s));
        map.showContest(std::move(squares), hours);
        map.raise();
    };
    form.squareLogged = [&map](const VhfMapSquare& qso) {
        // A logged QSO reaches the map only while the map is in contest mode.
        if (map.contestMode()) map.contestQso(MapSquareOf(qso));
    };
}

}  // namespace orvane
