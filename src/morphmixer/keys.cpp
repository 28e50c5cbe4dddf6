/*
 * Finds, writes and deletes envelope keys through the host's envelope functions. Nothing is kept
 * between calls, so no key pointer outlives the call that got it. Times are passed to the host as
 * given; `NeighbourKeyTime` rounds the keys it compares, but not the time it is handed.
 */
#include "morphmixer/keys.h"

#include <cmath>

#include "morphmixer/services.h"
#include "support/numbers.h"

namespace satchel::morphmixer {
namespace {

double ReadKey(Envelope* envelope, EnvKey* key, KeyTag tag) {
    double value = 0;
    return key && services.envelopes->getKey(envelope, key, tag, &value) ? value : 0;
}

}  // namespace

double KeyTime(double time) {
    constexpr double kTicksPerSecond = 3600;
    // A time of 0.0333 is 119.88 ticks. Adding 0.5 and taking the floor gives 120, and so 1/30
    // second.
    return Truncated(std::floor(time * kTicksPerSecond + 0.5)) * (1 / kTicksPerSecond);
}

bool HasKey(Envelope* envelope, double time) { return envelope && services.envelopes->findKey(envelope, time); }

bool IsActive(Envelope* envelope) {
    if (!envelope) return false;
    EnvKey* const atZero = services.envelopes->findKey(envelope, 0);
    // Without a key at 0, `atZero` is null and `nextKey` starts from the first key, so a key
    // anywhere makes the envelope active, even one of value 0.
    return ReadKey(envelope, atZero, KeyTag::Value) != 0 || services.envelopes->nextKey(envelope, atZero);
}

void WriteKey(Envelope* envelope, double time, double value) {
    if (EnvKey* const key = services.envelopes->findKey(envelope, time)) {
        services.envelopes->setKey(envelope, key, KeyTag::Value, &value);
    } else {
        services.envelopes->createKey(envelope, time, value);
    }
}

bool DeleteKey(Envelope* envelope, double time) {
    EnvKey* const key = services.envelopes->findKey(envelope, time);
    if (key) services.envelopes->destroyKey(envelope, key);
    return key != nullptr;
}

std::optional<double> NeighbourKeyTime(Envelope* envelope, double time, Direction direction) {
    const bool earlier = direction == Direction::Earlier;
    // Walks from the far end towards `time`, so the last key passed is the nearest. With keys at
    // 0, 1 and 2 and a time of 2, `Earlier` passes 0 and 1, stops at 2 and answers 1.
    const auto approach = earlier ? services.envelopes->nextKey : services.envelopes->previousKey;
    std::optional<double> nearest;
    for (EnvKey* key = approach(envelope, nullptr); key; key = approach(envelope, key)) {
        const double at = ReadKey(envelope, key, KeyTag::Time);
        // Unrounded, a key of the current frame could pass for its own neighbour.
        if (earlier ? KeyTime(at) >= time : KeyTime(at) <= time) break;
        nearest = at;
    }
    return nearest;
}

}  // namespace satchel::morphmixer
