// Stored data is blocks within blocks, and a mutation that is blind to them mostly breaks a size and with it all that
// follows. This one picks a block, changes it and keeps the sizes around it true.

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <span>

#include "standin/core/stored_data.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

namespace standin {
namespace {

constexpr std::size_t kIDSize = 4;
constexpr std::size_t kHeaderSize = 8;

struct Extent {
    std::size_t begin;
    std::size_t end;
};

/// Whatever looks like a block: four capitals, or the morph mixer's number, and a size that fits.
std::vector<Extent> BlocksIn(const Bytes& data) {
    std::vector<Extent> blocks;
    for (std::size_t at = 0; at + kHeaderSize <= data.size(); ++at) {
        std::uint32_t header[2];
        std::memcpy(header, &data[at], kHeaderSize);
        const bool isID = header[0] == 10 || std::all_of(&data[at], &data[at + kIDSize],
                                                         [](std::uint8_t c) { return c >= 'A' && c <= 'Z'; });
        if (!isID || header[1] > data.size() - at - kHeaderSize) continue;
        blocks.push_back({at, at + kHeaderSize + header[1]});
        at = blocks.back().end - 1;
    }
    return blocks;
}

Bytes Part(const Bytes& data, std::size_t begin, std::size_t end) { return {data.data() + begin, data.data() + end}; }

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_{seed} {}

    Bytes Mutated(const Bytes& data) {
        const std::vector<Extent> blocks = BlocksIn(data);
        if (blocks.empty() || Below(12) == 0) return Below(3) == 0 ? WithExtreme(data) : Scrambled(data);

        const auto [begin, end] = Choose(blocks, data.size());
        return Stored(Part(data, 0, begin), MutatedBlock(Part(data, begin, end)), Part(data, end, data.size()));
    }

private:
    std::size_t Below(std::size_t bound) { return random_() % bound; }

    /// Half of the time by size, or the large blocks that hold most others would seldom be entered.
    Extent Choose(const std::vector<Extent>& blocks, std::size_t size) {
        if (Below(2) == 0) return blocks[Below(blocks.size())];
        return *std::ranges::upper_bound(blocks.begin(), blocks.end() - 1, Below(size), {}, &Extent::end);
    }

    Bytes MutatedBlock(const Bytes& block) {
        if (Below(16) == 0) return Below(2) == 0 ? Bytes{} : Stored(block, block);
        const Bytes content = Mutated(Part(block, kHeaderSize, block.size()));
        return Stored(Part(block, 0, kIDSize), static_cast<std::uint32_t>(content.size()), content);
    }

    static Bytes Scrambled(Bytes data) {
        constexpr std::size_t kGrowth = 64;
        const std::size_t size = data.size();
        data.resize(size + kGrowth);
        data.resize(LLVMFuzzerMutate(data.data(), size, data.size()));
        return data;
    }

    template <class Number>
    Bytes Extreme() {
        using Limits = std::numeric_limits<Number>;
        const Number extremes[] = {0,
                                   1,
                                   -1,
                                   Limits::max(),
                                   Limits::lowest(),
                                   Limits::max() / 1024,
                                   Limits::denorm_min(),
                                   Limits::infinity(),
                                   -Limits::infinity(),
                                   Limits::quiet_NaN()};
        return Stored(extremes[Below(std::size(extremes))]);
    }

    /// Numbers mostly lie a whole number of their size from one end of the data.
    Bytes WithExtreme(Bytes data) {
        const Bytes numbers[] = {Extreme<std::int32_t>(), Extreme<float>(), Extreme<double>()};
        const Bytes& number = numbers[Below(std::size(numbers))];
        if (data.size() < number.size()) return Stored(data, number);
        const std::size_t offset = Below(data.size() / number.size()) * number.size();
        std::ranges::copy(number, &data[Below(2) == 0 ? offset : data.size() - number.size() - offset]);
        return data;
    }

    std::minstd_rand random_;
};

}  // namespace
}  // namespace standin

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t room, unsigned seed) {
    const standin::Bytes mutated = standin::Mutator{seed}.Mutated({data, data + size});
    size = std::min(mutated.size(), room);
    std::copy_n(mutated.begin(), size, data);
    return size;
}
