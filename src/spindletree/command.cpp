/*
 * Hands a fresh edit to the window, which then owns it; when the edit tests false no window opens,
 * and the answer is still Ready.
 */
#include <utility>

#include "spindletree/skeleton_edit.h"
#include "spindletree/spindletree.h"
#include "spindletree/window.h"

namespace satchel::spindletree {

ActivateResult SpindleTreeActivate(std::int32_t version, HostGlobalFunc lookup, const CommandSequence* command) {
    if (version != CommandSequence::kVersion) return ActivateResult::WrongVersion;
    if (SkeletonEdit edit{*command, EditMode::First}) RunSpindleTreeWindow(lookup, *command, std::move(edit));
    return ActivateResult::Ready;
}

}  // namespace satchel::spindletree
