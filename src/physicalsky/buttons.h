#pragma once

#include "physicalsky/instance.h"

namespace satchel::physicalsky {

// What the panel's buttons do.

void ShowAbout();
void AddNewStar(PhysicalSky& sky);
/// Never removes the last star.
void RemoveSelectedStar(PhysicalSky& sky);
void RenameSelectedStar(PhysicalSky& sky);
/// Puts the selected star where the sun stands at a place and time that the user picks. North is +z, and east +x.
void PickLocation(PhysicalSky& sky);

}  // namespace satchel::physicalsky
