#pragma once

#include "host/types.h"

/// A place on Earth, and what the clocks there show.
struct LocationRecord {
    float latitude;   ///< In degrees north.
    float longitude;  ///< In degrees east.
    float zone;       ///< In hours ahead of universal time.
    std::int32_t year;
    std::int32_t month;  ///< From 1, like the day.
    std::int32_t day;
    std::int32_t hour;
    std::int32_t minute;
    std::int32_t second;
};
static_assert(sizeof(LocationRecord) == 36);

struct LocationPicker {
    static constexpr const char* kName = "Location Picker";

    /// Lets the user edit the record. Answers 0 when the user cancelled. [main thread]
    using Function = std::int32_t(LocationRecord*);
};
