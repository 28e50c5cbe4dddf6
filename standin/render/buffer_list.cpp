/*
 * Hands the host's buffer list out through a table of functions and lets other code change that
 * same list through RenderBuffers.
 */
#include "standin/render/buffer_list.h"

#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"

namespace standin {
namespace {

PerHost<BufferList> buffers;

// Out-of-range groups and indices throw std::out_of_range from at(). A buffer pointer leads into
// the vectors, so growing or shrinking them can leave it dangling.
constexpr BufferListFuncs kBufferListFuncs{
    .list = [](std::int32_t which) { return which == BufferListFuncs::kCurrentList ? &*buffers : nullptr; },
    .groupCount = [](BufferList* list) { return CountOf(list->groups); },
    .bufferCount = [](BufferList* list, int group) { return CountOf(list->groups.at(group)); },
    .buffer = [](BufferList* list, int group, int index) { return &list->groups.at(group).at(index); },
    .name = [](RenderBuffer* buffer) { return buffer->name; },
    .flags = [](RenderBuffer* buffer) { return buffer->flags; },
    .colorSpace = [](RenderBuffer* buffer) { return buffer->colorSpace; },
    .refresh = [](RenderBuffer*) {}};

const Offer bufferListFuncs{kBufferListFuncs, Needs::Scene};

}  // namespace

BufferList& RenderBuffers() { return *buffers; }

}  // namespace standin
