#pragma once

#include "instancer/generator.h"
#include "instancer/ui/selection.h"

namespace satchel::instancer {

/// The scene's objects, and then the generator's own item.
const PopupSource& AddMenu();
const PopupSource& EditMenu();

/// Both answer whether they changed an entry or the list.
bool RunAddChoice(InstancerData& generator, std::int32_t choice);
bool RunEditChoice(const Selection& selection, std::int32_t choice, std::int32_t submenuChoice);

}  // namespace satchel::instancer
