#pragma once

#include "host/types.h"

/// An entry of the scene's image list, and the still or sequence of files that it shows. Both belong to the scene.
struct ListedImage;
struct st_ClipObject;

/// [main thread]
struct ImageList {
    static constexpr const char* kName = "QZ Image List 8";

    ListedImage* (*first)();
    ListedImage* (*next)(ListedImage*);
    /// Adds a still to the list unless it is there. Null when the file cannot be read.
    ListedImage* (*load)(const char* path);
    const char* (*name)(ListedImage*);
    /// Null for an image that no file holds.
    const char* (*fileName)(ListedImage*, std::int32_t frame);
};
static_assert(offsetof(ImageList, load) == Slot(2));

inline constexpr std::uint32_t kWholeClip = 0xFFFFFFFF;

extern "C" {

/// Null for an image without a clip. [main thread]
st_ClipObject* QZImageClipID(ListedImage*);
/// Makes `path` the clip's file for frame 0. The other files of a sequence are sought where they lay as seen from
/// that one, and then beside it. [main thread]
bool ClipReplace(st_ClipObject*, std::uint32_t parts, const char* path);
/// Loads a still into the image list. Leaves `clip` alone when it cannot. [main thread]
void LoadBitMap(const char* folder, const char* name, st_ClipObject** clip);
}
