#include "standin/ui/display.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "standin/core/host.h"

namespace standin {

std::string Shown(const char* text) {
    constexpr std::string_view kKeyBegin = "\x04(k:\"";
    constexpr std::string_view kKeyEnd = "\" c:";

    const auto& translations = Options().translations;
    std::string shown = text ? text : "";
    for (auto begin = shown.find(kKeyBegin); begin != std::string::npos; begin = shown.find(kKeyBegin, begin)) {
        const auto context = shown.find(kKeyEnd, begin);
        const auto end = shown.find(')', context);
        if (end == std::string::npos) break;
        const auto keyBegin = begin + kKeyBegin.size();
        const auto contextBegin = context + kKeyEnd.size();
        const std::string key = shown.substr(keyBegin, context - keyBegin);
        const auto found = translations.find({key, shown.substr(contextBegin, end - contextBegin)});
        const std::string reading = found != translations.end() ? found->second : key;
        shown.replace(begin, end + 1 - begin, reading);
        begin += reading.size();
    }
    return shown;
}

std::vector<std::string> ShownList(std::int32_t (*count)(void*), const char* (*name)(void*, std::int32_t), void* data) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0, size = count(data); i < size; ++i) texts.push_back(Shown(name(data, i)));
    return texts;
}

}  // namespace standin

using namespace standin;

float DispTextWidth(const char* text) {
    int characters = 0;
    bool inIcon = false;
    for (const char c : Shown(text)) {
        characters += c == '\x03' ? 2 : inIcon ? 0 : 1;
        inIcon = c == '\x03' || (inIcon && c != ')');
    }
    return static_cast<float>(characters * kCharacterWidth);
}

std::int32_t DispTextNForWidth(const char* text, float width) {
    const auto length = static_cast<float>(std::strlen(text));
    return static_cast<std::int32_t>(std::clamp(width / kCharacterWidth, 0.0F, length));
}

// The palette only needs its colours to differ.
std::uint32_t DispTrueColor(std::int32_t index) { return static_cast<std::uint32_t>(index) * 0x9E3779U & 0xFFFFFFU; }
