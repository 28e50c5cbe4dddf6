#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "standin/core/blocks.h"

namespace standin {

/// A reader of outside data. Both functions need a new host with the module started.
struct FuzzTarget {
    std::string_view name;
    /// Sound inputs to start from.
    std::function<std::vector<Bytes>()> seeds;
    /// Has the module read the input and work with the result. What is wrong without crashing becomes a `Violation`.
    std::function<void(const Bytes&)> run;
};

const std::vector<FuzzTarget>& FuzzTargets();
/// Null when there is none.
const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace standin
