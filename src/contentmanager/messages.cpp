#include "contentmanager/messages.h"

#include <cstdarg>
#include <cstdio>

#include "contentmanager/texts.h"
#include "host/windows.h"

namespace satchel::contentmanager {

void ConManTrace(TraceLevel level, const char* format, ...) {
    constexpr std::size_t kTraceSize = 2048;
    if (level != TraceLevel::Shown) return;
    char text[kTraceSize];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    CompStandardDialog(DialogButtons::Ok, "Info", text, "");
    DBprintf("%s", text);
}

void ShowError(const char* message, const std::string& detail) {
    CompStandardDialog(DialogButtons::Ok, Text<"Error">, message, detail.c_str());
}

}  // namespace satchel::contentmanager
