/*
 * Shows messages to the user in the standard dialog: errors each time, traces only at the level
 * meant to be seen.
 */
#include "contentmanager/messages.h"

#include <cstdarg>
#include <string>

#include "contentmanager/texts.h"
#include "host/windows.h"

namespace satchel::contentmanager {

void ConManTrace(TraceLevel level, const char* format, ...) {
    constexpr std::size_t kTraceSize = 2048;
    // Tested before the arguments are touched, so the other levels cost no formatting.
    if (level != TraceLevel::Shown) return;
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = CutToField(FormatArguments(format, arguments), kTraceSize);
    va_end(arguments);
    CompStandardDialog(DialogButtons::Ok, "Info", text.c_str(), "");
    // Passed as an argument, because a percent sign in the text would otherwise be read as a
    // format.
    DBprintf("%s", text.c_str());
}

void ShowError(const char* message, const std::string& detail) {
    CompStandardDialog(DialogButtons::Ok, Text<"Error">, message, detail.c_str());
}

}  // namespace satchel::contentmanager
