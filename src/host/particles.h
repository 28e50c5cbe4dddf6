#pragma once

#include "host/types.h"

struct ParticleSystem;
struct ParticleBuffer;

/// A buffer holds three floats for each particle, unless it says otherwise.
enum class ParticleData : std::int32_t {
    WorldPosition = 1,
    Size = 2,  ///< One float.
    Scale = 4,
    Rotation = 8,
    Velocity = 0x10,
    ID = 0x800,      ///< A `std::int32_t`.
    State = 0x1000,  ///< A byte.
    ObjectPosition = 0x10000,
};

inline constexpr std::uint8_t kParticleAlive = 1;

/// [any thread]
struct ParticleServices {
    static constexpr const char* kName = "Particle Services 2";

    Reserved<5> unused0;
    /// A list that ends with null, or null when the item has no systems. It lasts until the next call. [main thread]
    ParticleSystem* const* (*systems)(QZItemID);
    std::int32_t (*count)(ParticleSystem*);
    Reserved<4> unused7;
    /// Null when the system has no such buffer.
    ParticleBuffer* (*buffer)(ParticleSystem*, ParticleData);
    Reserved<4> unused12;
    void (*value)(ParticleBuffer*, std::int32_t particle, void* out);
};
static_assert(offsetof(ParticleServices, count) == Slot(6));
static_assert(offsetof(ParticleServices, buffer) == Slot(11));
static_assert(offsetof(ParticleServices, value) == Slot(16));
