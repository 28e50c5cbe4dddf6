/*
 * Builds stored blocks from a four-character code, the content's size and the content.
 */
#include "standin/core/stored_data.h"

namespace standin {

Bytes StoredBlock(const char* id, const Bytes& content) {
    std::uint32_t code = 0;
    // The first character ends up in the highest byte: "ABCD" becomes 0x41424344.
    for (int i = 0; i < 4; ++i) code = code << 8 | static_cast<unsigned char>(id[i]);
    return Stored(code, static_cast<std::uint32_t>(content.size()), content);
}

Bytes ParameterBlock(const char* id, Vec value) {
    return Block(id, Block("VPRM", std::uint8_t{0}, 0.0, value.x, value.y, value.z));
}

}  // namespace standin
