#include "contentmanager/services.h"

#include "support/text.h"

namespace satchel::contentmanager {

Services Services::Acquire() {
    const HostKind kind = LookupHostKind(HostFindGlobal);
    Services services;
    if (HasScene(kind)) {
        services.items = Lookup<ItemInfo>(HostFindGlobal);
        services.objects = Lookup<ObjectInfo>(HostFindGlobal);
        services.hasScene = Lookup<SceneInfo>(HostFindGlobal) != nullptr;
    }
    if (kind == HostKind::Stage) services.command = Lookup<CommandInterface>(HostFindGlobal);
    services.images = Lookup<ImageList>(HostFindGlobal);
    services.directory = Lookup<DirectoryInfo>(HostFindGlobal);
    return services;
}

const SceneInfo* Services::Scene() const { return hasScene ? Lookup<SceneInfo>(HostFindGlobal) : nullptr; }

std::string Services::ContentDirectory() const {
    return std::string{OrEmpty(directory ? directory(DirectoryInfo::kContent) : nullptr)};
}

}  // namespace satchel::contentmanager
