/*
 * Reads the scene record and the content directory from the host anew at each call, with null or
 * empty for a missing service.
 */
#include "contentmanager/services.h"

#include "support/text.h"

namespace satchel::contentmanager {

const SceneInfo* Services::Scene() const { return hasScene ? Lookup<SceneInfo>(HostFindGlobal) : nullptr; }

std::string Services::ContentDirectory() const {
    return std::string{OrEmpty(directory ? directory(DirectoryInfo::kContent) : nullptr)};
}

}  // namespace satchel::contentmanager
