#pragma once

#include <functional>

#include "host/location_picker.h"

namespace standin {

/// Queues what the user does the next time the location picker opens: `answer` edits the record and says whether to
/// accept.
void OnNextLocationPicker(std::function<bool(LocationRecord&)> answer);

}  // namespace standin
