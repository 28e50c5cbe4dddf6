#pragma once

#include <cstddef>
#include <cstdint>

/// Marks what the module shows to the host and to other plug-ins.
#ifdef _WIN32
#define SATCHEL_EXPORT __attribute__((dllexport))
#else
#define SATCHEL_EXPORT __attribute__((visibility("default")))
#endif

/// Marks an inline member of a host class. One file of the module exports these, for code that links against it.
#if defined(QZ_EXPORT_INLINE_MEMBERS)
#define QZ_INLINE __attribute__((used)) SATCHEL_EXPORT
#elif defined(_WIN32)
#define QZ_INLINE
#else
#define QZ_INLINE SATCHEL_EXPORT
#endif

/// Identifies a scene item. 0 is no item.
using QZItemID = std::uint64_t;

/// Null for success, else a text for the user.
using HostError = const char*;

/// Slots of a host table that the module does not use.
template <std::size_t Count>
struct Reserved {
    void* words[Count];
};

/// The byte offset of a table's slot, counting from 0.
constexpr std::size_t Slot(std::size_t index) { return index * sizeof(void*); }

/// A four-character code, first character most significant.
consteval std::uint32_t FourCC(const char (&text)[5]) {
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) code = code << 8 | static_cast<unsigned char>(text[i]);
    return code;
}

static_assert(sizeof(void*) == 8, "The host is a 64-bit application");
