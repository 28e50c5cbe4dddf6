/*
 * Compares and checks paths, and builds the tree of rows that records which files a scene uses and
 * where they go. A file's destination starts as its place inside the content directory, or empty
 * when StaysInside rejects that place; SetDestination can fill it later, and Status reports
 * whether one is still lacking.
 */
#include "contentmanager/content_tree.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "support/lists.h"
#include "support/paths.h"

namespace satchel::contentmanager {
namespace {

// Follows the depth part by part and stops once it falls below the start. "a/../../b" goes 1, 0,
// -1 and climbs out; "a/../b" goes 1, 0, 1 and does not.
bool ClimbsOut(std::string_view path, std::string_view separators) {
    int depth = 0;
    for (std::size_t start = 0; start < path.size() && depth >= 0;) {
        const std::string_view part = path.substr(start, path.find_first_of(separators, start) - start);
        if (part == "..") {
            --depth;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start += part.size() + 1;
    }
    return depth < 0;
}

}  // namespace

bool SamePath(const std::string& first, const std::string& second) {
    return FilePathsEqual(first.c_str(), second.c_str());
}

std::string SpellingKey(const std::string& path) {
    std::string key;
    for (const unsigned char c : SplitPath(path).name) {
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), but also merges a few signs, such as
        // '[' with '{'. That is harmless while callers confirm a match with SamePath.
        if (c < 0x80) key += static_cast<char>(c | 0x20);
    }
    return key;
}

std::string FileIdentity(const std::string& path) {
    std::error_code missing;
    const std::u8string identity = std::filesystem::canonical(AsPath(path), missing).u8string();
    return missing ? std::string{} : std::string{identity.begin(), identity.end()};
}

// Both readings are needed: "a\b/../../c" climbs out only where the backslash is part of a name,
// and "a\..\..\b" only where it separates.
bool StaysInside(const std::string& path) {
    // Content travels between systems, of which only some take a backslash for a separator.
    return !FileIsAbsolute(path.c_str()) && !ClimbsOut(path, "/") && !ClimbsOut(path, "/\\");
}

ContentFile ContentFile::At(std::string path, const std::string& contentDir) {
    std::string relative = RelativePath(path, contentDir);
    if (!StaysInside(relative)) relative.clear();
    return {std::move(path), relative, relative};
}

ContentItem::ContentItem(ContentType rowType, std::string rowName, ContentItem* rowParent)
    : type{rowType},
      name{std::move(rowName)},
      parent{rowParent},
      expanded{type != ContentType::Object && type != ContentType::Image} {}

ContentItem& ContentItem::Add(ContentType rowType, std::string rowName) {
    // Children are held by pointer, so the returned reference stays valid when more rows are
    // added.
    return *children.emplace_back(std::make_unique<ContentItem>(rowType, std::move(rowName), this));
}

ContentItem* ContentItem::Child(std::ptrdiff_t index) const {
    return IsIndexInto(children, index) ? children[index].get() : nullptr;
}

ContentStatus ContentItem::Status() const {
    // Tested first, since a row without files would otherwise count as Local.
    if (files.empty()) return ContentStatus::None;
    const bool homeless = std::ranges::any_of(files, [](const ContentFile& file) { return file.dstRelative.empty(); });
    return homeless ? ContentStatus::External : ContentStatus::Local;
}

void ContentItem::SetDestination(const std::string& folder) {
    // Only the file name is kept, so files of one name from different folders get the same
    // destination here.
    for (ContentFile& file : files) file.dstRelative = ComposePath(folder, SplitPath(file.srcPath).name);
}

}  // namespace satchel::contentmanager
