#pragma once

#include "host/master.h"

namespace satchel::spatialquery {

inline constexpr const char* kMasterName = ".spqmaster";

/// Serves the Global under both its names.
ActivateResult SpatialQueryServiceActivate(std::int32_t version, HostGlobalFunc lookup, GlobalServiceRecord* record);
ActivateResult SpqMasterActivate(std::int32_t version, HostGlobalFunc lookup, MasterHandler* record);

}  // namespace satchel::spatialquery
