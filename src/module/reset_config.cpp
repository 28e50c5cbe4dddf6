/*
 * Offers the host's configuration reset under two server classes, whose activation functions
 * differ only in the version they accept.
 */
#include "module/reset_config.h"

namespace satchel {
namespace {

ActivateResult Reset(std::int32_t served, std::int32_t version, HostGlobalFunc lookup, void* record, void* serverData) {
    // On any other version nothing is reset. Otherwise the reset happens during activation itself.
    if (version != served) return ActivateResult::WrongVersion;
    ConfigReset(version, lookup, record, serverData);
    return ActivateResult::Ready;
}

}  // namespace

ActivateResult ResetConfigActivate(std::int32_t version, HostGlobalFunc lookup, void* record, void* serverData) {
    return Reset(StageGeneric::kVersion, version, lookup, record, serverData);
}

ActivateResult ResetConfigCommandActivate(std::int32_t version, HostGlobalFunc lookup, void* record, void* serverData) {
    return Reset(CommandSequence::kVersion, version, lookup, record, serverData);
}

}  // namespace satchel
