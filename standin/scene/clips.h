#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/clips.h"
#include "standin/core/ledger.h"

struct ListedImage : standin::Tracked {
    static constexpr const char* kKind = "clip";
};

struct st_ClipObject : ListedImage {
    /// The first and the last file hold beyond the ends. Null without files.
    const char* FileAt(int frame) const;

    std::string name;                ///< No two clips of a scene share one.
    std::vector<std::string> files;  ///< One for each frame from 0; a still has only one.
};

namespace standin {

/// A name that is taken gets a number added.
st_ClipObject& AddClip(const std::string& name, std::vector<std::string> files);
const std::vector<st_ClipObject*>& Clips();
/// Null when there is none.
st_ClipObject* FindClip(std::string_view name);
void RemoveClips();

}  // namespace standin
