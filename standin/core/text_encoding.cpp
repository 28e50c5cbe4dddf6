/*
 * Turns text into UTF-8: what is already valid in form stays as it is, and the rest is read as
 * Latin-1. One function rewrites a buffer in place, the other answers a pointer to a kept copy.
 */
#include "host/text_encoding.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>

#include "standin/core/host.h"

namespace standin {
namespace {

PerHost<std::string> lastReencoded;

bool ContinuesCharacter(char byte) { return std::countl_one(static_cast<unsigned char>(byte)) == 1; }

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        // The leading one bits give the length: none for ASCII, two to four for a longer
        // character. Exactly one marks a continuation byte, which cannot come first.
        const std::size_t ones = std::countl_one(static_cast<unsigned char>(text.front()));
        const std::size_t length = std::max<std::size_t>(ones, 1);
        if (ones == 1 || ones > 4 || length > text.size()) return false;
        if (!std::ranges::all_of(text.substr(1, length - 1), ContinuesCharacter)) return false;
        text.remove_prefix(length);
    }
    return true;
}

/// This host keeps and shows UTF-8, and its legacy encoding is Latin-1.
std::string Native(std::string_view text) {
    if (IsUtf8(text)) return std::string{text};
    std::string native;
    for (const unsigned char code : text) {
        // Codes from 0x80 take two bytes: 0xE9 becomes 0xC3 0xA9.
        if (code >= 0x80) native += static_cast<char>(0xC0 | code >> 6);
        native += static_cast<char>(code >= 0x80 ? code & 0xBF : code);
    }
    return native;
}

}  // namespace
}  // namespace standin

using namespace standin;

TextEncoding QuillLegacyQZSDKTextEncoding() { return TextEncoding::Legacy; }

void QuillMakeNativeEncoding(char* text, std::size_t size, TextEncoding) {
    const std::string native = Native(text);
    // One byte is kept for the terminator, so size must be at least 1. A cut inside a character
    // moves back to its start: "a" and a two-byte character in a buffer of 3 leave just "a".
    std::size_t length = std::min(native.size(), size - 1);
    while (ContinuesCharacter(native[length])) --length;
    text[native.copy(text, length)] = '\0';
}

const char* QuillReencodeString(const char* text, TextEncoding) {
    // The pointer holds until the next call replaces the kept string. Null reads as empty text.
    return (*lastReencoded = Native(text ? text : "")).c_str();
}
