#pragma once

#include "standin/ui/forms.h"

namespace standin {

FormElement& AddControl(FormPanel& form, FormID id, const char* controlClass);

/// An unknown hint is a violation, and so is one that names an ID which the form lacks at the end of the list.
void ApplyHints(FormPanel& form, const HintWord* hints);

}  // namespace standin
