#pragma once

#include "host/types.h"

struct BufferList;
struct RenderBuffer;

/// The buffers that a render fills, in groups. Lists and buffers belong to the host. [main thread]
struct BufferListFuncs {
    static constexpr const char* kName = "Buffer List Global";
    static constexpr std::int32_t kCurrentList = -1;
    /// The flag of a buffer that holds the render's colours.
    static constexpr std::uint32_t kRenderOutput = 0x10;

    BufferList* (*list)(std::int32_t which);
    Reserved<6> unused1;
    std::int32_t (*groupCount)(BufferList*);
    std::int32_t (*bufferCount)(BufferList*, std::int32_t group);
    RenderBuffer* (*buffer)(BufferList*, std::int32_t group, std::int32_t index);
    Reserved<1> unused10;
    /// Null for a buffer that is not in use.
    const char* (*name)(RenderBuffer*);
    Reserved<1> unused12;
    std::uint32_t (*flags)(RenderBuffer*);
    Reserved<5> unused14;
    /// A name for `ColorSpaceFuncs::find`.
    const char* (*colorSpace)(RenderBuffer*);
    Reserved<9> unused20;
    /// Brings the answers about the buffer up to date.
    void (*refresh)(RenderBuffer*);
};
static_assert(offsetof(BufferListFuncs, groupCount) == Slot(7));
static_assert(offsetof(BufferListFuncs, name) == Slot(11));
static_assert(offsetof(BufferListFuncs, flags) == Slot(13));
static_assert(offsetof(BufferListFuncs, colorSpace) == Slot(19));
static_assert(offsetof(BufferListFuncs, refresh) == Slot(29));
