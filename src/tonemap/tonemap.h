/*
 * Declares the server's name and two activation entry points, which differ in the record the host
 * hands them.
 */
#pragma once

#include "host/pixel_filter.h"

namespace satchel::tonemap {

inline constexpr const char* kServerName = "Tonemap";

ActivateResult TonemapActivate(std::int32_t version, HostGlobalFunc, PixelFilterHandler* record);
ActivateResult TonemapInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record);

}  // namespace satchel::tonemap
