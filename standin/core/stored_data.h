#pragma once

#include <cstring>
#include <type_traits>

#include "standin/core/blocks.h"
#include "standin/core/geometry.h"

// Stored data written out by hand, for a server to load.
namespace standin {

/// Numbers by their type, texts, and data that is already stored, one after the other.
template <class... Parts>
Bytes Stored(const Parts&... parts) {
    Bytes bytes;
    [[maybe_unused]] const auto append = [&]<class Part>(const Part& part) {
        const auto copy = [&](const void* data, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<const std::uint8_t*>(data)[i]);
        };
        if constexpr (std::is_same_v<Part, Bytes>) {
            copy(part.data(), part.size());
        } else if constexpr (std::is_convertible_v<Part, const char*>) {
            copy(part, std::strlen(part) + 1);
        } else {
            copy(&part, sizeof part);
        }
    };
    (append(parts), ...);
    return bytes;
}

/// `id` has four characters.
Bytes StoredBlock(const char* id, const Bytes& content);

template <class... Parts>
Bytes Block(const char* id, const Parts&... parts) {
    return StoredBlock(id, Stored(parts...));
}

/// A block that holds a plain parameter.
Bytes ParameterBlock(const char* id, Vec value);
inline Bytes ParameterBlock(const char* id, double value) { return ParameterBlock(id, {value, value, value}); }

}  // namespace standin
