#pragma once

#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>

#include "standin/core/geometry.h"

namespace standin {

/// Linear between keys and constant beyond them. `keys` maps times to keys and is not empty.
template <class Keys, class ValueOf = std::identity>
auto Interpolate(const Keys& keys, double time, ValueOf valueOf = {}) {
    const auto after = keys.upper_bound(time);
    if (after == keys.begin()) return valueOf(after->second);
    const auto before = std::prev(after);
    const auto from = valueOf(before->second);
    if (after == keys.end()) return from;
    return from + (valueOf(after->second) - from) * ((time - before->first) / (after->first - before->first));
}

/// A vector over time.
struct Track {
    Track(Vec constant = {}) : keys{{0.0, constant}} {}
    Track(double x, double y, double z) : Track{Vec{x, y, z}} {}

    static Track Keyed(std::initializer_list<std::pair<const double, Vec>> keys) {
        Track track;
        track.keys = keys;
        return track;
    }

    Vec At(double time) const { return Interpolate(keys, time); }

    std::map<double, Vec> keys;
};

}  // namespace standin
