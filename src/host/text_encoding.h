#pragma once

#include "host/types.h"

enum class TextEncoding : std::int32_t { Display = 1, Legacy = 2 };

extern "C" {

/// The encoding of texts in scenes from before the host spoke UTF-8. [any thread]
TextEncoding QuillLegacyQZSDKTextEncoding();
/// Converts a stored text in place, within `size` bytes. One that is not native yet is read as `fallback`. [any thread]
void QuillMakeNativeEncoding(char* text, std::size_t size, TextEncoding fallback);
/// The answer belongs to the host and lasts until the next call. Null gives an empty text. [main thread]
const char* QuillReencodeString(const char* text, TextEncoding to);
}
