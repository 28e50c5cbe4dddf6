#pragma once

#include <functional>

#include "host/location_picker.h"

namespace standin {

/// Queues what the user does the next time the location picker opens: `answer` edits the record and says whether to
/// accept. A picker that finds no answer is cancelled, and an answer that finds no picker is a violation.
void OnNextLocationPicker(std::function<bool(LocationRecord&)> answer);

}  // namespace standin
