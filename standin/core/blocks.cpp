/*
 * Serialises plug-in data into nested, sized blocks in memory and reads it back, behind tables of
 * function pointers. Each table carries its Writer or Reader in `self`, and the static callbacks
 * cast it back. A file being saved collects everything in memory and reaches the disk when it is
 * closed; a file being loaded is read whole when it is opened. The address of a channel's table is
 * both the handle given out and the key under which the open file is found again.
 */
#include "standin/core/blocks.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/core/platform.h"
#include "standin/core/services.h"
#include "standin/ui/file_request.h"

namespace standin {
namespace {

struct BlockHeader {
    std::uint32_t id;
    std::uint32_t size;
};

// Reads the four bytes of an ID as characters, highest first, so 0x524F4F54 gives "ROOT". An ID
// whose top byte is zero is written as a number instead, such as "5".
std::string NameOf(std::uint32_t id) {
    if (id >> 24 == 0) return std::to_string(id);
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

void CheckBalanced(std::size_t openBlocks) {
    if (openBlocks != 0) Violation("a block was not ended");
}

}  // namespace

struct SaveChannel::Writer {
    struct Block {
        // Offset of the block's header in `data.bytes`. It is an index because the vector may move
        // its content as it grows.
        std::size_t start;
        BlockKind kind;
        // Passed on to inner blocks, so that everything below a block without a token stays out of
        // the outline while its bytes are still saved.
        bool hidden;
    };

    SavedData data;
    std::vector<Block> open;
    // The table stores the Writer's own address, so the Writer has to stay where it was made; the
    // channel keeps it on the heap for its whole life.
    const HostSaveState state{.self = this,
                              .writeInt = Write<std::int32_t, 'i'>,
                              .writeByte = Write<std::uint8_t, 'b'>,
                              .writeUnsigned = Write<std::uint32_t, 'u'>,
                              .writeFloat = Write<float, 'f'>,
                              .writeString = WriteString,
                              .beginBlock = Begin,
                              .endBlock = End,
                              .writeDouble = Write<double, 'd'>};

    bool Hidden() const { return !open.empty() && open.back().hidden; }

    void Append(const void* bytes, std::size_t size) {
        const std::size_t start = data.bytes.size();
        data.bytes.resize(start + size);
        std::copy_n(static_cast<const std::uint8_t*>(bytes), size, data.bytes.data() + start);
    }

    // Separates items by a blank, except right after an opening bracket and at the very start.
    void Note(const std::string& text) {
        if (Hidden()) return;
        std::string& outline = data.outline;
        if (!outline.empty() && outline.back() != '{' && outline.back() != '(') outline += ' ';
        outline += text;
    }

    template <class Value, char Prefix>
    static void Write(void* self, const Value* values, std::int32_t count) {
        auto& writer = *static_cast<Writer*>(self);
        // The bytes are saved even in a hidden block; only the notes below are left out.
        writer.Append(values, count * sizeof(Value));
        for (int i = 0; i < count && !writer.Hidden(); ++i) {
            std::ostringstream text;
            // The unary plus promotes a byte to an int, so the byte 65 is noted as b65 and not as
            // the letter A.
            text << Prefix << +values[i];
            writer.Note(text.str());
        }
    }

    static void WriteString(void* self, const char* text) {
        if (!text) return Violation("a null string was saved");
        auto& writer = *static_cast<Writer*>(self);
        // The terminator is saved too, because ReadString finds the end by it: "abc" takes four
        // bytes.
        writer.Append(text, std::strlen(text) + 1);
        writer.Note(std::string{'\''} + text + '\'');
    }

    static void Begin(void* self, const BlockIdEntry* entry, BlockKind kind) {
        auto& writer = *static_cast<Writer*>(self);
        // A violation is recorded but the block still opens, so that the End that belongs to it
        // finds its entry.
        if (!writer.open.empty() && writer.open.back().kind == BlockKind::Leaf) Violation("a block inside a leaf");
        // The entry is pushed before the heading is noted, so a block without a token hides its
        // own heading too. `Hidden()` is evaluated before the push and therefore still speaks of
        // the enclosing block.
        writer.open.push_back({writer.data.bytes.size(), kind, writer.Hidden() || *entry->token == '\0'});
        writer.Note(NameOf(entry->id) + ' ' + entry->token + (kind == BlockKind::Leaf ? " (" : " {"));
        // The size is unknown until the block ends; the zero holds its place for End to overwrite.
        const BlockHeader header{entry->id, 0};
        writer.Append(&header, sizeof header);
    }

    static void End(void* self) {
        auto& writer = *static_cast<Writer*>(self);
        if (writer.open.empty()) return Violation("a block was ended that was not begun");
        const Block block = writer.open.back();
        writer.open.pop_back();
        // Counts the content, inner blocks included, but not the block's own header. A block begun
        // at offset 10 that holds one int ends at 22, and 22 - 10 - 8 gives 4.
        const auto size = static_cast<std::uint32_t>(writer.data.bytes.size() - block.start - sizeof(BlockHeader));
        // Copied as bytes, since strings and single bytes before it can leave the header at an
        // unaligned offset.
        std::memcpy(&writer.data.bytes[block.start + offsetof(BlockHeader, size)], &size, sizeof size);
        // Goes around Note, which would put a blank before the closing bracket.
        if (!block.hidden) writer.data.outline += block.kind == BlockKind::Leaf ? ')' : '}';
    }
};

SaveChannel::SaveChannel() : writer_{std::make_unique<Writer>()} {}
SaveChannel::~SaveChannel() { CheckBalanced(writer_->open.size()); }
const HostSaveState& SaveChannel::State() const { return writer_->state; }
const SavedData& SaveChannel::Result() const { return writer_->data; }

struct LoadChannel::Reader {
    Bytes data;
    std::size_t cursor = 0;
    std::vector<std::size_t> ends;  ///< Of the open blocks.
    const HostLoadState state{.self = this,
                              .readInt = Read<std::int32_t>,
                              .readByte = Read<std::uint8_t>,
                              .readUnsigned = Read<std::uint32_t>,
                              .readFloat = Read<float>,
                              .readString = ReadString,
                              .findBlock = Find,
                              .endBlock = End,
                              .readDouble = Read<double>};

    // Bytes up to the end of the innermost open block, or of the data when none is open, so that a
    // read cannot run on into the next block. The cursor never passes that end, which keeps the
    // subtraction from wrapping.
    std::size_t Left() const { return (ends.empty() ? data.size() : ends.back()) - cursor; }

    template <class Value>
    static std::int32_t Read(void* self, Value* values, std::int32_t count) {
        auto& reader = *static_cast<Reader*>(self);
        // Takes whole values only, as many as fit: with 10 bytes left, a request for 3 ints gets
        // 2, and the cursor moves by 8.
        const std::size_t got = std::min<std::size_t>(count, reader.Left() / sizeof(Value));
        // With nothing to copy the cursor may stand at the end of the data, where indexing would
        // be out of range.
        if (got != 0) std::memcpy(values, &reader.data[reader.cursor], got * sizeof(Value));
        reader.cursor += got * sizeof(Value);
        return static_cast<std::int32_t>(got);
    }

    static std::int32_t ReadString(void* self, char* buffer, std::int32_t size) {
        auto& reader = *static_cast<Reader*>(self);
        const std::string_view rest{reinterpret_cast<const char*>(reader.data.data()) + reader.cursor, reader.Left()};
        const std::size_t length = rest.find('\0');
        // Without a terminator before the end of the block the read fails and the cursor stays
        // where it was.
        if (length == std::string_view::npos) return 0;
        // A long string is cut to fit, yet the cursor passes all of it: "abcdef" read into 4 bytes
        // gives "abc" and moves on by 7.
        buffer[rest.copy(buffer, std::min<std::size_t>(length, size - 1))] = '\0';
        reader.cursor += length + 1;
        return 1;
    }

    // Walks the blocks from the cursor on and opens the first whose ID is in the table, which a
    // zero ID ends. Blocks passed over are skipped whole and later calls do not return to them, so
    // a caller that accepts several IDs in any order must list them together. Answers 0, with
    // nothing opened, once no complete header is left.
    static std::uint32_t Find(void* self, const BlockIdEntry* table) {
        auto& reader = *static_cast<Reader*>(self);
        for (BlockHeader header{}; Read(self, &header, 1) == 1;) {
            // A block that claims more than there is ends with the data.
            const std::size_t end = reader.cursor + std::min<std::size_t>(header.size, reader.Left());
            for (const BlockIdEntry* entry = table; entry->id != 0; ++entry) {
                if (entry->id != header.id) continue;
                // The cursor now stands just behind the header, at the content, and reads are
                // confined to this block until End.
                reader.ends.push_back(end);
                return header.id;
            }
            reader.cursor = end;
        }
        return 0;
    }

    static void End(void* self) {
        auto& reader = *static_cast<Reader*>(self);
        if (reader.ends.empty()) return Violation("a block was ended that was not found");
        // Jumps over whatever was not read, so that a caller who knows only the first values of a
        // block stays in step with what follows it.
        reader.cursor = reader.ends.back();
        reader.ends.pop_back();
    }
};

LoadChannel::LoadChannel(Bytes data) : reader_{std::make_unique<Reader>()} { reader_->data = std::move(data); }
LoadChannel::~LoadChannel() { CheckBalanced(reader_->ends.size()); }
const HostLoadState& LoadChannel::State() const { return reader_->state; }

std::optional<Bytes> ReadBytes(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    Bytes bytes(size);
    std::ifstream in{file, std::ios::binary};
    // A file that yields fewer bytes than its announced size counts as unreadable; an empty file
    // gives an empty vector.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out{file, std::ios::binary};
    // Flushes before asking for the state, because a buffered write may fail only when it is
    // passed on to the system.
    return out.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)).flush().good();
}

namespace {

struct FileBeingSaved {
    std::filesystem::path path;
    SaveChannel channel;
};

struct OpenFiles {
    std::map<const HostSaveState*, std::unique_ptr<FileBeingSaved>> saving;
    std::map<const HostLoadState*, std::unique_ptr<LoadChannel>> loading;

    // Files still open here were never closed by the module. The assignment destroys their
    // channels at once, while violations are still being collected, so blocks left open in them
    // are reported as well.
    void Audit() {
        if (!saving.empty() || !loading.empty()) Violation("leaked block file");
        *this = {};
    }
};

PerHost<OpenFiles> files;

const HostSaveState* OpenSave(const char* path, BlockFileMode) {
    auto file = std::make_unique<FileBeingSaved>();
    file->path = PathFromHost(path);
    // Writes an empty file at once, so that a path that cannot be written fails on opening and not
    // only on closing.
    if (AllocationFault().Strikes() || !WriteBytes(file->path, {})) return nullptr;
    // Fetched before `file` is moved into the map. The table lives in the channel's heap-allocated
    // Writer, so its address survives the move.
    const HostSaveState* const state = &file->channel.State();
    files->saving.emplace(state, std::move(file));
    return state;
}

bool CloseSave(const HostSaveState* state) {
    // Extracting takes the entry out of the map but keeps the channel alive until the function
    // returns, so its bytes can still be written below. An unknown handle gives an empty node, and
    // the answer is false.
    const auto file = files->saving.extract(state);
    if (!file) Violation("double release of a block file");
    // When the full-disk fault strikes, nothing is written and the empty file from OpenSave
    // remains.
    return file && !FullDiskFault().Strikes() && WriteBytes(file.mapped()->path, file.mapped()->channel.Result().bytes);
}

const HostLoadState* OpenLoad(const char* path, BlockFileMode) {
    auto bytes = ReadBytes(PathFromHost(path));
    // The file is checked first, so one that cannot be read does not use up an attempt of the
    // allocation fault.
    if (!bytes || AllocationFault().Strikes()) return nullptr;
    auto channel = std::make_unique<LoadChannel>(std::move(*bytes));
    const HostLoadState* const state = &channel->State();
    files->loading.emplace(state, std::move(channel));
    return state;
}

void CloseLoad(const HostLoadState* state) {
    if (files->loading.erase(state) == 0) Violation("double release of a block file");
}

constexpr FileIO kFileIO{OpenSave, CloseSave, OpenLoad, CloseLoad};
const Offer fileIO{kFileIO};

}  // namespace
}  // namespace standin
