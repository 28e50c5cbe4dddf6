#include "contentmanager/consolidate.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "contentmanager/content_tree.h"
#include "contentmanager/copy.h"
#include "contentmanager/host_commands.h"
#include "contentmanager/messages.h"
#include "contentmanager/services.h"
#include "contentmanager/texts.h"
#include "host/windows.h"
#include "support/items.h"
#include "support/paths.h"

namespace satchel::contentmanager {
namespace {

/// Traces a failure and answers false.
bool Failed(const char* trace) {
    ConManTrace(TraceLevel::Failure, "%s", trace);
    return false;
}

class Consolidation {
public:
    explicit Consolidation(ConManContext& context) : context_{context} {}

    void Run() {
        if (RunSteps()) return;
        Failed("HEY! Something wonky happened\n");
        Recover();
    }

private:
    bool RunSteps() {
        if (!ChooseTarget()) return false;
        // An export writes over the user's own files only when its target holds them, and then asks before it writes.
        const bool exporting = context_.mode == Mode::ExportScene;
        if (exporting && WritesOverStartingFiles() && !MayOverwrite()) return true;
        if (!CopyContent(context_)) return Failed("File Copy Traverse Failure\n");
        if (!commands_.CmdSetContentDirectory(context_.targetDir)) return Failed("Content directory change failed\n");
        if (!ReplaceObjectItems()) return Failed("Object replacement failed\n");
        if (!ReplaceClipItems()) return Failed("Clip replacement failed\n");
        // Consolidating in place always writes over the user's own files.
        if (!exporting && !MayOverwrite()) return true;
        return Save() || Failed("Scene save failed\n");
    }

    bool ChooseTarget() {
        if (context_.mode == Mode::ConsolidateOnly) {
            context_.targetDir = context_.contentDir;
        } else if (context_.mode != Mode::ExportScene) {
            ConManTrace(TraceLevel::Failure, "Unknown export action (%d)", static_cast<int>(context_.mode));
            return false;
        } else if (!StaysInside(context_.ExportSceneName())) {
            ShowError(Text<"Path entry not relative">, Text<"Operation Ignored">);
            return false;
        }
        if (context_.targetDir.empty()) ShowError(Text<"Failure Setting Content Directory">, "");
        return !context_.targetDir.empty();
    }

    bool ReplaceObjectItems() {
        const auto replace = [this](const auto& row) { return ReplaceObjectItem(*row); };
        return std::ranges::all_of(context_.objects.children, replace) || Failed("Object Replacement Failure\n");
    }

    bool ReplaceObjectItem(const ContentItem& row) {
        const ItemInfo& items = *services.items;
        const std::string name = ItemName(items, row.item);
        const std::string path = context_.DestinationOf(row.files.front());
        const bool replaced = commands_.CmdSelectItem(row.item) && commands_.CmdReplaceWithObject(path);
        if (const QZItemID newItem = replaced ? LookupItemByName(items, name) : 0) {
            ConManTrace(TraceLevel::Detail, "New Object QZItemID 0x%X --> 0x%X\n", static_cast<unsigned>(row.item),
                        static_cast<unsigned>(newItem));
            return true;
        }
        ShowError(Text<"Object Conversion Failure">, path);
        ConManTrace(TraceLevel::Failure, "Obj Replace Failed: %s\n", row.name.c_str());
        return false;
    }

    bool ReplaceClipItems() {
        for (const auto& row : context_.images.children) {
            const std::string path = context_.DestinationOf(row->files.front());
            const bool replaced = row->clip && ClipReplace(row->clip, kWholeClip, path.c_str());
            clipsReplaced_ |= replaced;
            if (replaced && PointsIntoTarget(*row)) continue;
            ShowError(Text<"Clip Replacement Failure">, path);
            ConManTrace(TraceLevel::Failure, "Clip Replace Failed: %s\n", row->name.c_str());
            return Failed("Clip Replacement Failure\n");
        }
        return true;
    }

    /// The host seeks the other files of a sequence where they lay as seen from its first file, and so may still find
    /// one outside the target, or another file than the copy.
    bool PointsIntoTarget(const ContentItem& row) const {
        return std::ranges::all_of(row.files, [&](const ContentFile& file) {
            const std::string named{OrEmpty(services.images->fileName(row.image, file.frame))};
            const std::string destination = context_.DestinationOf(file);
            if (SamePath(named, destination)) return true;
            // A file whose source was missing has no copy, and the host may have sought it elsewhere in the target.
            return FileTestType(destination.c_str()) != FileType::File && !named.empty() &&
                   StaysInside(RelativePath(named, context_.targetDir));
        });
    }

    /// Whether saving would write over the starting scene file or over the file of an object that the scene uses.
    bool WritesOverStartingFiles() const {
        if (SavesObjectsInPlace()) return true;
        std::vector<std::string> starting;
        if (!context_.sceneFile.empty()) starting.push_back(context_.sceneFile);
        std::vector<std::string> written{ExportScenePath()};
        for (const auto& row : context_.objects.children) {
            starting.push_back(row->files.front().srcPath);
            written.push_back(context_.DestinationOf(row->files.front()));
        }

        // A copy keeps the name of its file, so only files of one name need comparing. Through a link, the target or
        // a folder above it may hold a starting file under another path.
        std::unordered_multimap<std::string, const std::string*> byName;
        std::unordered_set<std::string> identities;
        for (const std::string& file : starting) {
            byName.emplace(SpellingKey(file), &file);
            identities.insert(FileIdentity(file));
        }
        identities.erase("");
        return std::ranges::any_of(written, [&](const std::string& file) {
            const auto [first, last] = byName.equal_range(SpellingKey(file));
            return std::any_of(first, last, [&](const auto& known) { return SamePath(*known.second, file); }) ||
                   identities.contains(FileIdentity(file));
        });
    }

    /// Saving all objects writes those that are not re-pointed where they are: those that the scan passed over, and
    /// all of them when it could not look.
    bool SavesObjectsInPlace() const {
        std::unordered_set<QZItemID> listed;
        for (const auto& row : context_.objects.children) listed.insert(row->item);
        return std::ranges::any_of(ItemsOfType(services.items, ItemType::Object), [&](QZItemID item) {
            return !listed.contains(item) && (!services.objects || !OrEmpty(services.objects->fileName(item)).empty());
        });
    }

    /// "Allow Overwrite" is a setting of consolidating in place, which its dialog shows only then. An export asks
    /// whatever it holds.
    bool MayOverwrite() const {
        return (context_.mode == Mode::ConsolidateOnly && context_.allowOverwrite) ||
               CompStandardDialog(DialogButtons::YesNo, Text<"Continue?">, Text<"Preliminary Processing Complete">,
                                  Text<"Save Modified Scene and Objects?">);
    }

    bool Save() {
        const bool exporting = context_.mode == Mode::ExportScene;
        const std::string path = exporting ? ExportScenePath() : context_.sceneFile;
        if (!commands_.CmdSaveAllObjects()) {
            ShowError(Text<"Scene Save Failure">, path);
            return false;
        }
        if (!exporting) return commands_.CmdSaveSceneAs(path) || Failed("Post-Consolidation Scene Save Failed\n");
        if (!commands_.CmdSaveSceneAs(path)) {
            Failed("Scene Save As Failed\n");
            Recover();
            return false;
        }
        if (context_.reloadOldScene && !RevertScene()) Failed("Scene Reversion Failed\n");
        return true;
    }

    std::string ExportScenePath() const {
        return ComposePath(ComposePath(context_.targetDir, kScenesFolder), context_.ExportSceneName());
    }

    /// Undoes only what has changed: loading the scene again would lose the user's unsaved work.
    void Recover() {
        const bool reload = SceneChanged();
        if ((reload || DirectoryMoved()) && !RevertScene(reload)) Failed("Recovery Reversion Failed\n");
    }

    bool SceneChanged() const { return clipsReplaced_ || commands_.SceneChanged(); }

    /// Whether the content directory may no longer be the starting one. Without the directory service, all that is
    /// known is whether a command set it.
    bool DirectoryMoved() const {
        return commands_.DirectorySet() &&
               (!services.directory || !SamePath(services.ContentDirectory(), context_.contentDir));
    }

    /// Sets the starting content directory again, and with `reload` loads the starting scene.
    bool RevertScene(bool reload = true) {
        if (!commands_.CmdSetContentDirectory(context_.contentDir)) {
            ShowError(Text<"Scene Revert Failure">, Text<"Failure Setting Content Directory">);
            return false;
        }
        if (!reload) return true;
        if (commands_.CmdLoadScene(context_.sceneFile)) {
            clipsReplaced_ = false;
            return true;
        }
        ShowError(Text<"Scene Revert Failure">, Text<"Scene Load Failure">);
        return false;
    }

    ConManContext& context_;
    Commands commands_;
    bool clipsReplaced_ = false;
};

}  // namespace

void ConsolidateContent(ConManContext& context) { Consolidation{context}.Run(); }

}  // namespace satchel::contentmanager
