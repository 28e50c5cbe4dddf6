/*
 * Compares two texts regardless of case; the result is negative, zero or positive, like that of
 * strcmp.
 */
#include "host/strings.h"

#include <cctype>

std::int32_t CIstrcmp(const char* first, const char* second) {
    const auto lower = [](const char* c) { return std::tolower(static_cast<unsigned char>(*c)); };
    for (; *first != '\0' && lower(first) == lower(second); ++first) ++second;
    return lower(first) - lower(second);
}
