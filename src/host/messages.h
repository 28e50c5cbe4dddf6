#pragma once

#include "host/types.h"

/// Tells the user something in two lines. [main thread]
struct InfoMessages {
    static constexpr const char* kName = "Info Messages 3";
    /// The first version, which ends after `error`.
    static constexpr const char* kFirstName = "Info Messages";

    void (*info)(const char* first, const char* second);
    void (*error)(const char* first, const char* second);
    Reserved<1> unused2;
    void (*titled)(const char* title, const char* first, const char* second);
};
static_assert(offsetof(InfoMessages, titled) == Slot(3));
