/*
 * Holds render buffers in groups; a new list starts with one group containing just the linear
 * "Final_Render" output.
 */
#pragma once

#include <vector>

#include "host/buffer_list.h"

struct RenderBuffer {
    const char* name;
    std::uint32_t flags;
    const char* colorSpace;
};

struct BufferList {
    std::vector<std::vector<RenderBuffer>> groups{{{"Final_Render", BufferListFuncs::kRenderOutput, "Linear"}}};
};

namespace standin {

BufferList& RenderBuffers();

}  // namespace standin
