#pragma once

#include "host/channel.h"
#include "standin/drivers/handlers.h"

namespace standin {

/// A channel handler.
class ChannelModifier : public Handler<ChannelHandler> {
public:
    using Handler::Handler;

    /// What the handler makes of the channel's value at that time. [any thread]
    double Apply(double time, double value = 0) const;
};

}  // namespace standin
