#pragma once

#include "host/types.h"

extern "C" {

/// `strcmp` without regard to case. [any thread]
std::int32_t CIstrcmp(const char* first, const char* second);
}
