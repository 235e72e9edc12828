/*
 * Assembles the QSO entry services from the test log's folder, log store and station number, the
 * shared tables in world and its operator settings slice.
 */
#include "TestQso.h"

namespace orvane {

QsoEntryServices TestQso::services() {
    auto& op = world.operatorSection;
    return {files,
            messages,
            clock,
            logs(),
            world.worked(),
            world.lists(),
            world.countryData,
            world.names,
            stationNumber,
            dir.path(),
            {op.qsoOptions, op.qsoBand, op.qsoMode, op.powerW, world.settings.lastFrequency, world.operatorName,
             world.switches.simpleZero, op.workedSearch}};
}

}  // namespace orvane
