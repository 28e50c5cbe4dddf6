/*
 * Copies the files of the content tree to their destinations under the target directory.
 * CopyContent first checks that no two sources claim one destination, then prepares the folders,
 * and then walks the tree item by item. The walk ends at the first copy that fails or is blocked,
 * and what was copied before that stays. A missing source is only traced.
 */
#include "contentmanager/copy.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "contentmanager/content_tree.h"
#include "contentmanager/messages.h"
#include "contentmanager/texts.h"
#include "support/checkpoint.h"
#include "support/owned.h"
#include "support/paths.h"

namespace satchel::contentmanager {
namespace {

/// Two different files with one destination would silently become the first.
bool DestinationsAreDistinct(ConManContext& context) {
    // Keyed by spelling, so that SamePath runs only against files of a similar name. The pointers
    // lead into the tree, which must not change during the check.
    std::unordered_map<std::string, std::vector<const ContentFile*>> claims;
    const auto claim = [&](const ContentFile& file) {
        auto& rivals = claims[SpellingKey(file.dstRelative)];
        const auto rival = std::ranges::find_if(
            rivals, [&](const ContentFile* other) { return SamePath(other->dstRelative, file.dstRelative); });
        if (rival == rivals.end()) {
            // With sources "a/x.png" and "b/x.png" both bound for "images/x.png", the first is
            // recorded here and the second is reported below. One source listed twice passes.
            rivals.push_back(&file);
        } else if (!SamePath((*rival)->srcPath, file.srcPath)) {
            ShowError(Text<"File Copy Failure">, context.DestinationOf(file));
            return false;
        }
        return true;
    };
    return VisitContentTree(context.root,
                            [&](const ContentItem& item) { return std::ranges::all_of(item.files, claim); });
}

/// A folder that cannot be made shows when something is to be put into it.
void MakeTargetDirectory(FSysCache* cache, const std::string& targetDir) {
    FSysNode* const target = FSysFindPath(cache, targetDir.c_str());
    if (!target) return;
    FSysMakePhysicalDir(target);
    FSysRefresh(target, false);
    for (const char* folder : {kScenesFolder, kObjectsFolder, kImagesFolder}) {
        FileCreateDir(ComposePath(targetDir, folder).c_str());
    }
    // The folders were made by path and not through the cache, hence another refresh.
    FSysRefresh(target, false);
}

// InPlace covers a fresh copy as well as a file that was already there. Blocked means that
// something other than a file occupies the destination.
enum class CopyOutcome { InPlace, NoSource, Failed, Blocked };

CopyOutcome CopyUnlessThere(FSysCache* cache, const std::string& source, const std::string& destination) {
    FSysNode* const node = FSysFindPath(cache, destination.c_str());
    // Destinations may lie deeper than the standard folders, so the parent folder is made for each
    // file.
    if (FSysNode* const folder = node ? FSysParent(node) : nullptr) FSysMakePhysicalDir(folder);

    const FileType found = FileTestType(destination.c_str());
    // A file already at the destination is kept without comparing contents. When consolidating in
    // place, a file that keeps its place is its own destination and ends here. This comes before
    // the look at the source, so a missing source does not matter then.
    if (found == FileType::File) return CopyOutcome::InPlace;
    if (found != FileType::Missing) return CopyOutcome::Blocked;
    if (FileTestType(source.c_str()) != FileType::File) return CopyOutcome::NoSource;
    if (FileCopyFile(source.c_str(), destination.c_str(), true)) return CopyOutcome::InPlace;
    // A later run would take what is left for a finished copy.
    FileDelete(destination.c_str());
    return CopyOutcome::Failed;
}

/// `index` counts the files of an item from 0.
void TraceCopy(CopyOutcome outcome, int index, const char* subject) {
    constexpr TraceLevel kLevel = TraceLevel::Failure;
    if (outcome == CopyOutcome::InPlace) return;
    // The first file of an item gets messages without a number, and there Failed and Blocked share
    // one text.
    if (index == 0) {
        if (outcome == CopyOutcome::NoSource) return ConManTrace(kLevel, "Copy Source Nout Found %s\n", subject);
        return ConManTrace(kLevel, "File Copy Failure: %s\n", subject);
    }
    if (outcome == CopyOutcome::NoSource) {
        return ConManTrace(kLevel, "SeqCopy Src Not found (%d): %s\n", index, subject);
    }
    if (outcome == CopyOutcome::Failed) return ConManTrace(kLevel, "File SeqCopy Failure (%d): %s\n", index, subject);
    ConManTrace(kLevel, "File Copy Failure (%d): %s\n", index, subject);
}

bool CopyItemFiles(const ConManContext& context, FSysCache* cache, const ContentItem& item) {
    for (int index = 0; const ContentFile& file : item.files) {
        const std::string destination = context.DestinationOf(file);
        const CopyOutcome outcome = CopyUnlessThere(cache, file.srcPath, destination);
        // When blocked, the destination is what the user has to clear, so it is named in place of
        // the item.
        const std::string& subject = outcome == CopyOutcome::Blocked ? destination : item.name;
        TraceCopy(outcome, index++, subject.c_str());
        // NoSource is left out on purpose of the stopping cases: the remaining files are still
        // copied, and the caller learns of it only through the trace.
        if (outcome == CopyOutcome::Failed || outcome == CopyOutcome::Blocked) {
            ShowError(Text<"File Copy Failure">, subject);
            return false;
        }
    }
    return true;
}

}  // namespace

bool CopyContent(ConManContext& context) {
    // Runs before any folder is made, so a conflict leaves the target untouched.
    if (!DestinationsAreDistinct(context)) return false;

    // Stays null if creation does not complete, which the test of `cache` below turns into an
    // error. Once owned, the cache is released on every return.
    FSysCache* made = nullptr;
    InCheckpoint([&] { made = FSysCreate(); });
    const Owned<FSysCache> cache{made, FSysDestroy};
    if (!cache) {
        ShowError(Text<"File Copy Failure">, context.targetDir);
        return false;
    }
    MakeTargetDirectory(cache.Get(), context.targetDir);
    return VisitContentTree(context.root,
                            [&](const ContentItem& item) { return CopyItemFiles(context, cache.Get(), item); });
}

}  // namespace satchel::contentmanager
