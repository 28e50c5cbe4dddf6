#pragma once

#include <optional>
#include <string_view>

#include "host/mesh_edit.h"
#include "standin/mesh/mesh.h"

namespace standin {

/// Runs a modelling command with `mesh` as the current mesh. It may have one edit open at a time, whose changes reach
/// the mesh when it ends. Answers nothing when there is no such command.
std::optional<ActivateResult> RunModellingCommand(std::string_view name, Mesh& mesh);

}  // namespace standin
