#pragma once

namespace satchel::noisefilter {

/// Registers the Global, fills the shared service table and makes the service. Without the memory for that, the Global
/// hands out no table.
void RegisterNoiseFilterService();
void RemoveNoiseFilterService();

}  // namespace satchel::noisefilter
