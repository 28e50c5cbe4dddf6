#pragma once

#include "host/types.h"

/// Names a block of stored data. A table of them ends with a zero entry.
struct BlockIdEntry {
    std::uint32_t id;
    const char* token;
};

enum class BlockKind : std::int32_t { Nested = 0, Leaf = 1 };

/// [main thread]
struct HostSaveState {
    Reserved<1> unused0;
    void* self;  ///< The first argument of every function.
    Reserved<3> unused2;
    void (*writeInt)(void* self, const std::int32_t*, std::int32_t count);
    void (*writeByte)(void* self, const std::uint8_t*, std::int32_t count);
    Reserved<1> unused7;
    void (*writeUnsigned)(void* self, const std::uint32_t*, std::int32_t count);
    void (*writeFloat)(void* self, const float*, std::int32_t count);
    void (*writeString)(void* self, const char*);
    Reserved<1> unused11;
    void (*beginBlock)(void* self, const BlockIdEntry*, BlockKind);
    void (*endBlock)(void* self);
    Reserved<1> unused14;
    void (*writeDouble)(void* self, const double*, std::int32_t count);
};
static_assert(offsetof(HostSaveState, writeInt) == Slot(5));
static_assert(offsetof(HostSaveState, writeUnsigned) == Slot(8));
static_assert(offsetof(HostSaveState, beginBlock) == Slot(12));
static_assert(offsetof(HostSaveState, writeDouble) == Slot(15));

/// A read answers how many values it got: 0 at the end of the open block or of the data. [main thread]
struct HostLoadState {
    Reserved<1> unused0;
    void* self;  ///< The first argument of every function.
    Reserved<3> unused2;
    std::int32_t (*readInt)(void* self, std::int32_t*, std::int32_t count);
    std::int32_t (*readByte)(void* self, std::uint8_t*, std::int32_t count);
    Reserved<1> unused7;
    std::int32_t (*readUnsigned)(void* self, std::uint32_t*, std::int32_t count);
    std::int32_t (*readFloat)(void* self, float*, std::int32_t count);
    /// Passes over the whole string and keeps what fits `size` bytes, terminator included.
    std::int32_t (*readString)(void* self, char* buffer, std::int32_t size);
    Reserved<1> unused11;
    /// Enters the next block that `table` lists, skipping others. Answers its ID, or 0 when none is left.
    std::uint32_t (*findBlock)(void* self, const BlockIdEntry* table);
    void (*endBlock)(void* self);
    Reserved<1> unused14;
    std::int32_t (*readDouble)(void* self, double*, std::int32_t count);
};
static_assert(offsetof(HostLoadState, readInt) == Slot(5));
static_assert(offsetof(HostLoadState, readUnsigned) == Slot(8));
static_assert(offsetof(HostLoadState, findBlock) == Slot(12));
static_assert(offsetof(HostLoadState, readDouble) == Slot(15));

enum class BlockFileMode : std::int32_t { Binary = 1 };

/// Save and load channels on files of their own. Opening answers null on failure. [main thread]
struct FileIO {
    static constexpr const char* kName = "File IO 4";

    const HostSaveState* (*openSave)(const char* path, BlockFileMode);
    /// Answers whether everything written reached the file.
    bool (*closeSave)(const HostSaveState*);
    const HostLoadState* (*openLoad)(const char* path, BlockFileMode);
    void (*closeLoad)(const HostLoadState*);
};
