#pragma once

#include <string>
#include <vector>

#include "contentmanager/content_tree.h"
#include "support/paths.h"

namespace satchel::contentmanager {

inline constexpr const char* kScenesFolder = "scenes";
inline constexpr const char* kObjectsFolder = "objects";
inline constexpr const char* kImagesFolder = "images";
inline constexpr const char* kMiscFolder = "misc";

enum class Mode : std::int32_t { ConsolidateOnly = 0, ExportScene = 1 };

/// One run of the command. A text that is not known is empty.
struct ConManContext {
    const std::string& ExportSceneName() const { return exportSceneName.empty() ? sceneName : exportSceneName; }
    std::string DestinationOf(const ContentFile& file) const { return ComposePath(targetDir, file.dstRelative); }

    ContentItem root{ContentType::Scene, "Scene"};
    ContentItem& objects = root.Add(ContentType::Objects, "Objects");
    ContentItem& images = root.Add(ContentType::Images, "Images");

    // As the run found them.
    std::string sceneName;
    std::string sceneFile;
    std::string contentDir;

    // As the user chose them.
    Mode mode = Mode::ConsolidateOnly;
    std::string targetDir;
    std::string exportSceneName;
    bool reloadOldScene = true;
    bool allowOverwrite = false;
    std::vector<std::string> folders{kScenesFolder, kObjectsFolder, kImagesFolder, kMiscFolder};
};

}  // namespace satchel::contentmanager
