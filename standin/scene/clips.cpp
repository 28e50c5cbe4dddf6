#include "standin/scene/clips.h"

#include <algorithm>

#include "standin/core/files.h"
#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/platform.h"
#include "standin/core/services.h"

const char* st_ClipObject::FileAt(int frame) const {
    return files.empty() ? nullptr : files[std::clamp<std::ptrdiff_t>(frame, 0, std::ssize(files) - 1)].c_str();
}

namespace standin {
namespace {

PerHost<std::vector<st_ClipObject*>> clips;

st_ClipObject& ClipOf(ListedImage* image) {
    Alive(image);
    return *static_cast<st_ClipObject*>(image);
}

ListedImage* Next(ListedImage* image) { return ElementAt(*clips, PlaceOf(*clips, &ClipOf(image)) + 1); }

ListedImage* Load(const char* reference) {
    const std::string path = ContentPath(reference);
    for (st_ClipObject* clip : *clips) {
        if (clip->files.size() == 1 && FilePathsEqual(clip->FileAt(0), path.c_str())) return clip;
    }
    if (FileTestType(path.c_str()) != FileType::File || AllocationFault().Strikes()) return nullptr;
    return &AddClip(FileNameOf(path), {path});
}

constexpr ImageList kImageList{
    .first = []() -> ListedImage* { return ElementAt(*clips, 0); },
    .next = Next,
    .load = Load,
    .name = [](ListedImage* image) { return ClipOf(image).name.c_str(); },
    .fileName = [](ListedImage* image, std::int32_t frame) { return ClipOf(image).FileAt(frame); }};

const Offer imageList{kImageList};

}  // namespace

st_ClipObject& AddClip(const std::string& name, std::vector<std::string> files) {
    auto* const clip = Keep<st_ClipObject>();
    clip->name = name;
    for (int number = 2; FindClip(clip->name); ++number) clip->name = name + " (" + std::to_string(number) + ')';
    clip->files = std::move(files);
    return *clips->emplace_back(clip);
}

const std::vector<st_ClipObject*>& Clips() { return *clips; }

st_ClipObject* FindClip(std::string_view name) { return FindNamed(*clips, name); }

void RemoveClips() {
    for (st_ClipObject* clip : std::exchange(*clips, {})) clip->MarkReleased();
}

}  // namespace standin

using namespace standin;

st_ClipObject* QZImageClipID(ListedImage* image) { return &ClipOf(image); }

bool ClipReplace(st_ClipObject* clip, std::uint32_t, const char* path) {
    if (!Alive(clip) || clip->files.empty() || AllocationFault().Strikes()) return false;
    const auto oldFolder = PathFromHost(clip->files.front()).parent_path();
    const auto newFolder = PathFromHost(path).parent_path();
    for (std::string& file : clip->files) {
        const auto old = PathFromHost(file);
        file = PathToHost((newFolder / old.lexically_relative(oldFolder)).lexically_normal());
        if (FileTestType(file.c_str()) != FileType::File) file = PathToHost(newFolder / old.filename());
    }
    clip->files.front() = path;
    return true;
}

void LoadBitMap(const char* folder, const char* name, st_ClipObject** clip) {
    if (ListedImage* image = Load(PathToHost(PathFromHost(folder) / PathFromHost(name)).c_str())) {
        *clip = &ClipOf(image);
    }
}
