/*
 * Fills the context from the host's services: the scene's name and file, the content directory,
 * then a row for each object and image that has a file. The content directory has to be known
 * before the first row is added, since each file is placed in relation to it. With a scene at
 * hand, each image is also asked for its file frame by frame, which turns up the further files of
 * a sequence. The rows keep the host's ids, so that they can be traced back to their items.
 */
#include "contentmanager/scan.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "contentmanager/content_tree.h"
#include "contentmanager/messages.h"
#include "contentmanager/services.h"
#include "contentmanager/texts.h"
#include "support/items.h"
#include "support/paths.h"

namespace satchel::contentmanager {
namespace {

/// Null, once the user has been told, for what has no file.
ContentItem* AddRow(const ConManContext& context, ContentItem& group, ContentType type, const char* name,
                    const char* file) {
    if (OrEmpty(file).empty()) {
        ShowError(Text<"No file for item">, std::string{OrEmpty(name)});
        return nullptr;
    }
    ContentItem& row = group.Add(type, std::string{OrEmpty(name)});
    row.files.push_back(ContentFile::At(file, context.contentDir));
    return &row;
}

void ScanObjects(ConManContext& context) {
    for (const QZItemID item : ItemsOfType(services.items, ItemType::Object)) {
        // Objects without points are passed over before their file is asked for, so the user gets
        // no error about them.
        if (services.objects->pointCount(item) == 0) continue;
        ContentItem* const row = AddRow(context, context.objects, ContentType::Object, services.items->name(item),
                                        services.objects->fileName(item));
        if (row) row->item = item;
    }
}

/// Visits the scene's frames by its step, and the last one even when the step would pass over it.
template <class Visit>
void ForEachFrame(const SceneInfo& scene, const Visit& visit) {
    // The 64-bit counter can't overflow when a step leads past the largest 32-bit frame, and a
    // step of zero or less counts as 1, or the loop would never end. Frames 1 to 10 by 4 give 1,
    // 5, 9 and then 10 from the line below; by 3 they give 1, 4, 7 and 10, with 10 visited once.
    for (std::int64_t frame = scene.firstFrame; frame < scene.lastFrame; frame += std::max(scene.frameStep, 1)) {
        visit(static_cast<std::int32_t>(frame));
    }
    // A range whose last frame lies before its first visits nothing.
    if (scene.firstFrame <= scene.lastFrame) visit(scene.lastFrame);
}

void ScanSequence(const ConManContext& context, const SceneInfo& scene, ListedImage* image, ContentItem& row) {
    // AddRow has already stored the file of frame 0, so the front exists. Starting the set with it
    // keeps it from being listed twice.
    std::unordered_set<std::string> known{row.files.front().srcPath};
    ForEachFrame(scene, [&](std::int32_t frame) {
        const char* const path = services.images->fileName(image, frame);
        if (OrEmpty(path).empty() || !known.insert(path).second) return;
        ConManTrace(TraceLevel::Detail, "Seq detect found %p (%d): %s\n", static_cast<void*>(row.clip), frame, path);
        row.files.push_back(ContentFile::At(path, context.contentDir));
        // This is the first visited frame that uses the file. Later frames with the same path are
        // skipped above.
        row.files.back().frame = frame;
    });
    if (row.files.size() > 1) ConManTrace(TraceLevel::Detail, "Clip %s is sequence\n", row.name.c_str());
}

void ScanClips(ConManContext& context, const SceneInfo* scene) {
    const ImageList& list = *services.images;
    for (ListedImage* image = list.first(); image; image = list.next(image)) {
        ContentItem* const row =
            AddRow(context, context.images, ContentType::Image, list.name(image), list.fileName(image, 0));
        if (!row) continue;
        row->image = image;
        // Set before the sequence is scanned, because the trace there prints the clip.
        row->clip = QZImageClipID(image);
        // Without a scene there is no frame range, and the row keeps its single file.
        if (scene) ScanSequence(context, *scene, image, *row);
    }
}

}  // namespace

void ScanScene(ConManContext& context) {
    // The scans below use all three without testing them. Leaving here keeps the context
    // untouched.
    if (!services.items || !services.objects || !services.images) return;

    const SceneInfo* const scene = services.Scene();
    if (scene) {
        const std::string name{OrEmpty(scene->name)};
        // A scene name that is a full path is reduced to its name part. The root row and the
        // context get the same text.
        context.root.name = context.sceneName = FileIsAbsolute(name.c_str()) ? SplitPath(name).name : name;
        context.sceneFile = OrEmpty(scene->fileName);
    }
    context.contentDir = services.ContentDirectory();
    ScanObjects(context);
    ScanClips(context, scene);
}

}  // namespace satchel::contentmanager
