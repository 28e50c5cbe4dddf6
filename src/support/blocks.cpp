/*
 * Reads a text into a buffer of the given size, then cuts it at the first null.
 */
#include "support/blocks.h"

#include <cstring>

namespace satchel {

std::optional<std::string> BlockReader::ReadString(std::size_t size) {
    std::string text(size, '\0');
    if (channel_.readString(channel_.self, text.data(), static_cast<std::int32_t>(size)) == 0) return std::nullopt;
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace satchel
