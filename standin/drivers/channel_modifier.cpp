/*
 * Runs a channel handler on one value: the handler's `setValue` writes through the record to
 * `Apply`'s own parameter, so without such a call the input comes back.
 */
#include "standin/drivers/channel_modifier.h"

namespace standin {
namespace {

struct Evaluation : ChannelAccess {
    double* result;
};

void SetValue(const ChannelAccess* access, double value) { *static_cast<const Evaluation*>(access)->result = value; }

}  // namespace

double ChannelModifier::Apply(double time, double value) const {
    const Evaluation evaluation{{.time = time, .value = value, .setValue = SetValue}, &value};
    Slots().evaluate(Get(), &evaluation);
    return value;
}

}  // namespace standin
