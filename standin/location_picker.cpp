/*
 * Answers the location picker from a queue of callbacks, one per opening, and reports a violation
 * if some are left over at the audit.
 */
#include "standin/location_picker.h"

#include <queue>

#include "standin/host.h"
#include "standin/ledger.h"
#include "standin/services.h"

namespace standin {
namespace {

struct Picker {
    std::queue<std::function<bool(LocationRecord&)>> answers;

    void Audit() const {
        if (!answers.empty()) Violation("the location picker that the user was waiting for did not appear");
    }
};

PerHost<Picker> picker;

std::int32_t Pick(LocationRecord* location) {
    if (picker->answers.empty()) return 0;
    // The answer runs while still queued, because `front` refers into the queue; its verdict is
    // returned as 1 or 0.
    const bool accepted = picker->answers.front()(*location);
    picker->answers.pop();
    return accepted;
}

const Offer locationPicker = Offer::Function<LocationPicker>(Pick, Needs::Interface);

}  // namespace

void OnNextLocationPicker(std::function<bool(LocationRecord&)> answer) { picker->answers.push(std::move(answer)); }

}  // namespace standin
