#pragma once

#include <cstdint>
#include <functional>

namespace satchel::instancer {

inline constexpr std::uint32_t kBatchSize = 256;

/// Runs `work(first, end)` over the indices below `count`, `kBatchSize` at a time, on a thread group of the host.
/// Answers false when the host left some undone, by refusing threads or by asking them to stop. [main thread]
bool RunInBatches(std::uint32_t count, const std::function<void(std::uint32_t first, std::uint32_t end)>& work);

}  // namespace satchel::instancer
