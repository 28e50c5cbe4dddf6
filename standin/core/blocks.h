#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/blocks.h"

namespace standin {

/// Values in the machine's byte order, strings with their terminator, and blocks, each an ID, a size and its content.
using Bytes = std::vector<std::uint8_t>;

struct SavedData {
    Bytes bytes;
    /// What was written, for reading by eye and by tests: `ROOT Tonemap {VRSN Version (i2) MAXV MaxLuminance {}}`.
    /// Parentheses hold a leaf, and values begin with i, u, b, f, d or a quote. The host's own data does not show.
    std::string outline;
};

/// Blocks left open when it is destroyed are a violation, as is ending one too many.
class SaveChannel {
public:
    SaveChannel();
    ~SaveChannel();

    const HostSaveState& State() const;
    const SavedData& Result() const;

    struct Writer;

private:
    std::unique_ptr<Writer> writer_;
};

class LoadChannel {
public:
    explicit LoadChannel(Bytes data);
    ~LoadChannel();

    const HostLoadState& State() const;

    struct Reader;

private:
    std::unique_ptr<Reader> reader_;
};

/// How the host's objects store themselves inside a plug-in's data: in a block without a token.
template <class Write>
void SaveHostBlock(const HostSaveState& channel, std::uint32_t id, const Write& write) {
    const BlockIdEntry entry{id, ""};
    channel.beginBlock(channel.self, &entry, BlockKind::Nested);
    write();
    channel.endBlock(channel.self);
}

/// Answers whether the block was there.
template <class Read>
bool LoadHostBlock(const HostLoadState& channel, std::uint32_t id, const Read& read) {
    const BlockIdEntry table[] = {{id, ""}, {}};
    if (channel.findBlock(channel.self, table) == 0) return false;
    read();
    channel.endBlock(channel.self);
    return true;
}

std::optional<Bytes> ReadBytes(const std::filesystem::path& file);
bool WriteBytes(const std::filesystem::path& file, const Bytes& bytes);

}  // namespace standin
