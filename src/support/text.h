#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

/// Has the compiler check the arguments of a function whose parameter number `at` is a format of `printf`, and whose
/// arguments begin at parameter number `first`, or come as a `va_list` where that is 0.
#ifdef __MINGW32__
#define SATCHEL_FORMAT(at, first) [[gnu::format(gnu_printf, at, first)]]
#else
#define SATCHEL_FORMAT(at, first) [[gnu::format(printf, at, first)]]
#endif
#define SATCHEL_PRINTF(at) SATCHEL_FORMAT(at, (at) + 1)

namespace satchel {

/// A text that is put together at compile time.
template <std::size_t Size>
struct FixedText {
    constexpr FixedText() = default;
    constexpr FixedText(const char (&text)[Size]) { std::copy_n(text, Size, characters); }

    char characters[Size]{};
};

template <std::size_t... Sizes>
constexpr auto Join(const FixedText<Sizes>&... parts) {
    FixedText<((Sizes - 1) + ... + 1)> whole;
    char* end = whole.characters;
    ((end = std::copy_n(parts.characters, Sizes - 1, end)), ...);
    return whole;
}

namespace detail {
template <FixedText... Parts>
inline constexpr auto kJoined = Join(Parts...);
}

/// The text by which the host finds the translation of `Key`. A component binds its context once, in its texts.h:
///
///     template <FixedText Key>
///     constexpr const char* Text = Localised<Key, "tonemap">;
template <FixedText Key, FixedText Context>
inline constexpr const char* Localised = detail::kJoined<"\x04(k:\"", Key, "\" c:", Context, ")">.characters;

/// The text that shows one of the host's icons.
template <FixedText Name>
inline constexpr const char* Icon = detail::kJoined<"\x03(i:", Name, ")">.characters;

/// A text from the host, which may be null.
constexpr std::string_view OrEmpty(const char* text) { return text ? text : ""; }

/// In a command, one of these could end the line and start another.
constexpr bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }

/// The length of the longest start of `text` within `limit` bytes that ends between two characters, when `text` is
/// valid UTF-8: a reader that met half of a character would take the whole text for another encoding. Other texts are
/// cut at `limit` itself.
std::size_t FittingLength(std::string_view text, std::size_t limit);

// A field of `size` bytes, terminator included, holds a text cut in one of two ways; `size` is at least 1. A text that
// is shown, or read again as UTF-8, loses a character that does not fit whole. A key, a name by which stored data,
// files or other plug-ins find something, keeps the field's exact bytes even where the last of them is part of a
// character: scenes and files hold those bytes, and peers that follow the field compare with them, so a key cut
// before that character would find none of them.

/// `text` as a field of `size` bytes holds a text that is shown.
inline std::string CutToField(std::string_view text, std::size_t size) {
    return std::string{text.substr(0, FittingLength(text, size - 1))};
}

/// `text` as a field of `size` bytes holds a key.
inline std::string CutKeyToField(std::string_view text, std::size_t size) {
    return std::string{text.substr(0, size - 1)};
}

/// Fills a character field of a record that others read with a text that is shown, cut as `CutToField` cuts it.
void CopyToField(std::span<char> field, std::string_view text);

/// Fills a character field of a record that others read with a key, cut as `CutKeyToField` cuts it.
void CopyKeyToField(std::span<char> field, std::string_view text);

/// `printf` into a string.
SATCHEL_PRINTF(1)
std::string Format(const char* format, ...);

/// `vprintf` into a string. `arguments` stay where they were.
SATCHEL_FORMAT(1, 0)
std::string FormatArguments(const char* format, std::va_list arguments);

}  // namespace satchel
