#pragma once

#include "host/forms.h"
#include "instancer/entry.h"
#include "instancer/ui/selection.h"

namespace satchel::instancer {

/// A popup of the form whose items depend on the generator or on the scene. Its data is the `Selection`.
struct FormPopup {
    FormCountFunc count;
    FormNameFunc name;
    std::int32_t (*current)(MeshEntry& primary);
    /// The choice may be any number.
    void (*choose)(const Selection&, std::int32_t choice);
};

extern const FormPopup kAlignmentPopup;
extern const FormPopup kParentPopup;
extern const FormPopup kTargetPopup;
extern const FormPopup kSurfacePopup;

/// Limits the selected entries' alignments to those that the generator's type offers.
void ClampAlignments(const Selection& selection);

}  // namespace satchel::instancer
