#include "standin/ui/location_picker.h"

#include "standin/core/services.h"
#include "standin/ui/prompts.h"

namespace standin {
namespace {

constexpr Prompt<std::function<bool(LocationRecord&)>> kPicker{"location picker"};

std::int32_t Pick(LocationRecord* location) {
    const auto answer = kPicker.Ask();
    return answer && (*answer)(*location);
}

const Offer locationPicker = Offer::Function<LocationPicker>(Pick, Needs::Interface);

}  // namespace

void OnNextLocationPicker(std::function<bool(LocationRecord&)> answer) { kPicker.OnNext(std::move(answer)); }

}  // namespace standin
