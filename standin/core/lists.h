#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

template <class List>
std::int32_t CountOf(const List& list) {
    return static_cast<std::int32_t>(list.size());
}

/// Null, or whatever else is empty, outside the list.
template <class Element>
Element ElementAt(const std::vector<Element>& list, std::int64_t index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : Element{};
}

/// The size of the list when the element is not in it.
template <class T>
std::int32_t PlaceOf(const std::vector<T*>& list, const T* element) {
    return static_cast<std::int32_t>(std::ranges::find(list, element) - list.begin());
}

/// The first of that name, or null.
template <class T>
T* FindNamed(const std::vector<T*>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &T::name);
    return found == list.end() ? nullptr : *found;
}

/// The place of the first element that reads so. Throws when there is no such `what`.
template <class List, class TextOf = std::identity>
std::int32_t PlaceOfText(const List& list, const char* what, std::string_view text, TextOf textOf = {}) {
    const auto found = std::ranges::find(list, text, textOf);
    if (found == list.end()) throw std::out_of_range{std::string{"No "} + what + ' ' + std::string{text}};
    return static_cast<std::int32_t>(found - list.begin());
}

}  // namespace standin
