#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/clips.h"

namespace satchel::contentmanager {

/// Whether the two name one file, as the host sees it.
bool SamePath(const std::string& first, const std::string& second);
/// What all spellings of one file have in common, whichever letters the system takes for equal: the ASCII characters
/// of its name, in one case.
std::string SpellingKey(const std::string& path);
/// The path of the file itself, by whatever links the given one leads to it. Empty when there is no such file.
std::string FileIdentity(const std::string& path);

/// Whether a path is relative and never climbs out of the directory in which it starts.
bool StaysInside(const std::string& path);

/// A file that the scene uses, and where it is to go.
struct ContentFile {
    /// A file inside the content directory keeps its place; any other has no destination yet.
    static ContentFile At(std::string path, const std::string& contentDir);

    std::string srcPath;
    std::string srcRelative;  ///< To the content directory. Empty for a file outside it.
    std::string dstRelative;  ///< To the target directory. Empty while the file has no destination.
    std::int32_t frame = 0;   ///< Of a clip: the first frame for which it names the file.
};

enum class ContentType { Objects = 1, Images = 2, Scene = 3, Object = 4, Image = 5 };
enum class ContentStatus { None = 0, Local = 1, External = 2, Ignored = 3 };

/// A row of the tree: the scene, one of its two groups, an object or an image.
struct ContentItem {
    ContentItem(ContentType rowType, std::string rowName, ContentItem* rowParent = nullptr);
    ContentItem(const ContentItem&) = delete;
    ContentItem& operator=(const ContentItem&) = delete;

    ContentItem& Add(ContentType rowType, std::string rowName);
    /// Null past either end.
    ContentItem* Child(std::ptrdiff_t index) const;

    /// Local once every one of its files has a destination.
    ContentStatus Status() const;
    /// Sends all its files to one folder of the target directory.
    void SetDestination(const std::string& folder);

    ContentType type;
    std::string name;
    ContentItem* parent;
    std::vector<std::unique_ptr<ContentItem>> children;
    bool expanded;

    QZItemID item = 0;
    ListedImage* image = nullptr;
    st_ClipObject* clip = nullptr;
    /// First the file by which the scene names the object or clip, then the other files of a sequence.
    std::vector<ContentFile> files;
};

/// Visits the item and then its subtrees in order, until `visit` answers false. Answers whether it got through.
template <class Visit>
bool VisitContentTree(ContentItem& item, const Visit& visit) {
    return visit(item) &&
           std::ranges::all_of(item.children, [&](const auto& child) { return VisitContentTree(*child, visit); });
}

}  // namespace satchel::contentmanager
