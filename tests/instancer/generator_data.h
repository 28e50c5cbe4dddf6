#pragma once

#include "standin/core/stored_data.h"

// The stored data of a generator, written out by hand. The benchmarks use it too.

namespace standin {

enum GeneratorType : std::int32_t {
    kItem,
    kPoints,
    kPolygons,
    kParticles,
    kSurface,
    kRectangle,
    kRadial,
    kPath,
    kSpline
};

inline Bytes GeneratorData(GeneratorType type, const Bytes& settings, const Bytes& entries) {
    return Stored(Block("VERS", 3U), Block("IGMA", Block("IMSH", entries), Block("IGTY", type), settings));
}

inline Bytes Entry(QZItemID item, const Bytes& settings = {}) {
    return Block("MITD", Block("MLID", static_cast<std::int32_t>(item)), settings);
}

inline Bytes Sides(int x, int y, int z) { return Stored(Block("IBXC", x), Block("IBYC", y), Block("IBZC", z)); }

/// A scatter of that many points, relaxed in five rounds.
inline Bytes Relaxed(int count) { return Stored(Block("ICNT", count), Block("ISTY", 1), Block("IRLX", 5)); }

}  // namespace standin
