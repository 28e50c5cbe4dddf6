/*
 * Declares the server's name and its two activation functions, one for a channel record and one
 * for an interface record.
 */
#pragma once

#include "host/channel.h"

namespace satchel::audiochannel {

inline constexpr const char* kServerName = "QZ_AudioChannel";

ActivateResult AudioChannelActivate(std::int32_t version, HostGlobalFunc lookup, ChannelHandler* record);
ActivateResult AudioChannelInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record);

}  // namespace satchel::audiochannel
