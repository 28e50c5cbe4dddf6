#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace satchel {

// The host counts and indexes with 32-bit integers, and an index that it passes may be any number.

template <class List>
constexpr std::int32_t CountOf(const List& list) {
    return static_cast<std::int32_t>(std::size(list));
}

template <class List>
constexpr bool IsIndexInto(const List& list, std::ptrdiff_t index) {
    return index >= 0 && index < std::ssize(list);
}

/// Zero or null when there is none.
template <class Value>
Value ValueAt(const std::vector<Value>& values, std::int32_t index) {
    return IsIndexInto(values, index) ? values[index] : Value{};
}

/// The count when there is none.
template <class Value>
std::int32_t PlaceOf(const std::vector<Value>& values, Value value) {
    return static_cast<std::int32_t>(std::ranges::find(values, value) - values.begin());
}

/// A list of the host that ends with 0 or null, without that end. `list` may be null.
template <class Value>
std::span<const Value> Terminated(const Value* list) {
    std::size_t count = 0;
    while (list && list[count] != Value{}) ++count;
    return {list, count};
}

}  // namespace satchel
