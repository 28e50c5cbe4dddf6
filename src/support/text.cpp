#include "support/text.h"

#include <cstdarg>
#include <cstdio>

namespace satchel {
namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The length of the character with which `text` begins, or 0 where no well-formed one does. The ranges are those of
/// Unicode's table of well-formed byte sequences, which leave out overlong forms, surrogates and what lies above
/// U+10FFFF.
std::size_t CharacterLength(std::string_view text) {
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    // The second byte has a narrower range after these leads.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!Continues(at(i))) return 0;
    }
    return length;
}

/// `length` is at most the room before the terminator.
void Fill(std::span<char> field, std::string_view text, std::size_t length) {
    field[text.copy(field.data(), length)] = '\0';
}

}  // namespace

std::size_t FittingLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t fitting = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text.substr(at));
        if (length == 0) return limit;
        at += length;
        if (at <= limit) fitting = at;
    }
    return fitting;
}

void CopyToField(std::span<char> field, std::string_view text) {
    Fill(field, text, FittingLength(text, field.size() - 1));
}

void CopyKeyToField(std::span<char> field, std::string_view text) { Fill(field, text, field.size() - 1); }

std::string Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = FormatArguments(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatArguments(const char* format, std::va_list arguments) {
    std::va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    std::va_list written;
    va_copy(written, arguments);
    std::vsnprintf(text.data(), text.size() + 1, format, written);
    va_end(written);
    return text;
}

}  // namespace satchel
