#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "host/blocks.h"
#include "support/parameter.h"

namespace satchel {

/// The entries with the terminator that `BlockReader::Find` needs.
template <class... Entries>
constexpr std::array<BlockIdEntry, sizeof...(Entries) + 1> BlockTable(const Entries&... entries) {
    return {entries..., BlockIdEntry{}};
}

/// A block that is being written or read. It ends with this object; one that was not found is false.
class [[nodiscard]] OpenBlock {
public:
    OpenBlock(std::uint32_t id, void* channel, void (*end)(void*)) : id_{id}, channel_{channel}, end_{end} {}
    OpenBlock(const OpenBlock&) = delete;
    OpenBlock& operator=(const OpenBlock&) = delete;
    ~OpenBlock() {
        if (id_ != 0) end_(channel_);
    }

    std::uint32_t ID() const { return id_; }
    bool Is(const BlockIdEntry& entry) const { return id_ == entry.id; }
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint32_t id_;
    void* channel_;
    void (*end_)(void*);
};

class BlockWriter {
public:
    explicit BlockWriter(const HostSaveState& channel) : channel_{channel} {}

    /// For host objects that save themselves.
    const HostSaveState& Channel() const { return channel_; }

    OpenBlock Open(const BlockIdEntry& entry, BlockKind kind = BlockKind::Nested) {
        channel_.beginBlock(channel_.self, &entry, kind);
        return {entry.id, channel_.self, channel_.endBlock};
    }

    /// The type of the value decides how it is stored.
    void Write(std::int32_t value) { channel_.writeInt(channel_.self, &value, 1); }
    void Write(std::uint8_t value) { channel_.writeByte(channel_.self, &value, 1); }
    void Write(std::uint32_t value) { channel_.writeUnsigned(channel_.self, &value, 1); }
    void Write(float value) { channel_.writeFloat(channel_.self, &value, 1); }
    void Write(double value) { channel_.writeDouble(channel_.self, &value, 1); }
    void Write(const char* text) { channel_.writeString(channel_.self, text); }
    void Write(const std::string& text) { Write(text.c_str()); }
    void Write(bool) = delete;

    /// A block that holds the values.
    template <class... Values>
    void Leaf(const BlockIdEntry& entry, const Values&... values) {
        const auto block = Open(entry, BlockKind::Leaf);
        (Write(values), ...);
    }

    /// A block that holds the parameter, in the host's own format.
    void Parameter(const BlockIdEntry& entry, const satchel::Parameter& parameter) {
        const auto block = Open(entry);
        parameter.Save(channel_);
    }

private:
    const HostSaveState& channel_;
};

class BlockReader {
public:
    explicit BlockReader(const HostLoadState& channel) : channel_{channel} {}

    /// For host objects that load themselves.
    const HostLoadState& Channel() const { return channel_; }

    /// The next block that `table` lists: `while (const auto block = in.Find(table))`.
    OpenBlock Find(std::span<const BlockIdEntry> table) {
        return {channel_.findBlock(channel_.self, table.data()), channel_.self, channel_.endBlock};
    }

    /// At the end of the data these answer false and leave the value alone.
    bool Read(std::int32_t& value) { return channel_.readInt(channel_.self, &value, 1) == 1; }
    bool Read(std::uint8_t& value) { return channel_.readByte(channel_.self, &value, 1) == 1; }
    bool Read(std::uint32_t& value) { return channel_.readUnsigned(channel_.self, &value, 1) == 1; }
    bool Read(float& value) { return channel_.readFloat(channel_.self, &value, 1) == 1; }
    bool Read(double& value) { return channel_.readDouble(channel_.self, &value, 1) == 1; }

    template <class Value>
    std::optional<Value> Read() {
        Value value{};
        return Read(value) ? std::optional{value} : std::nullopt;
    }

    /// A string, cut to what a field of `size` bytes holds.
    std::optional<std::string> ReadString(std::size_t size);

private:
    const HostLoadState& channel_;
};

}  // namespace satchel
