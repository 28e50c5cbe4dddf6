#pragma once

#include "host/pixel_filter.h"
#include "standin/drivers/handlers.h"
#include "standin/render/picture.h"

namespace standin {

/// A pixel filter, applied to the one buffer that this host renders: "Final_Render".
class PixelFilter : public Handler<PixelFilterHandler> {
public:
    using Handler::Handler;

    Pixel Apply(Pixel pixel) const;
    /// On the render threads, if the filter allows that.
    void Apply(Picture& picture) const;
};

}  // namespace standin
