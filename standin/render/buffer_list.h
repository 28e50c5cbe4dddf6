#pragma once

#include <vector>

#include "host/buffer_list.h"

struct RenderBuffer {
    const char* name;
    std::uint32_t flags;
    const char* colorSpace;
};

struct BufferList {
    /// The one buffer that this host renders.
    static constexpr const char* kFinalRender = "Final_Render";

    std::vector<std::vector<RenderBuffer>> groups{{{kFinalRender, BufferListFuncs::kRenderOutput, "Linear"}}};
};

namespace standin {

BufferList& RenderBuffers();

}  // namespace standin
