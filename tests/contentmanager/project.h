#pragma once

#include <chrono>
#include <filesystem>
#include <map>

#include "standin/core/blocks.h"
#include "standin/core/commands.h"
#include "standin/core/files.h"
#include "standin/core/platform.h"
#include "standin/core/servers.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/clips.h"
#include "standin/scene/scene_files.h"
#include "standin/ui/components.h"
#include "standin/ui/forms.h"
#include "standin/ui/messages.h"
#include "standin/ui/tree_pane.h"
#include "tests/harness/test_host.h"

namespace standin {

enum : FormID { kMode = 0x8000, kNewContentDir, kSceneName, kReloadOldScene, kAllowOverwrite, kRelativePath = 0x8000 };

/// A saved scene with a local and an external object, an external still and a sequence of three external frames.
class Project {
public:
    using Files = std::map<std::string, Bytes>;

    Project() {
        SetContentDirectory(folder / "content");
        Scene().lastFrame = 2;
        SaveObject(AddObject("Floor", GridMesh(2, 2, 1, 1)), folder / "content/sets/floor.obj");
        Item& crate = AddObject("Crate", CubeMesh(1));
        SurfaceNamed(*crate.mesh, "Default")
            .textures[SurfaceChannel::BaseColor]
            .layers.push_back({.image = &AddClip("Wood", {Write("library/wood.png")})});
        SaveObject(crate, folder / "library/crate.obj");
        AddClip("Fire", {Write("library/fire0.png"), Write("library/fire1.png"), Write("library/fire2.png")});
        SaveScene(folder / "content/scenes/shot.scene");
    }

    /// A file whose content is its own name.
    std::string Write(const std::string& relative) const {
        const std::filesystem::path file = PathFromHost(folder / relative);
        std::filesystem::create_directories(file.parent_path());
        WriteBytes(file, {relative.begin(), relative.end()});
        return folder / relative;
    }

    /// By their paths inside that folder.
    Files FilesIn(const std::string& relative) const {
        const std::filesystem::path root = PathFromHost(folder / relative);
        Files files;
        if (!std::filesystem::is_directory(root)) return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator{root}) {
            if (entry.is_regular_file()) files[PathToHost(entry.path().lexically_relative(root))] = *ReadBytes(entry);
        }
        return files;
    }

    /// Every file and folder below the project's folder, by its path there, and what each file holds and when it was
    /// last written. The files are first made old, so that a write shows even when it writes the same bytes.
    using Entries = std::map<std::string, std::pair<Bytes, std::filesystem::file_time_type>>;
    Entries Age() const {
        const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours{24 * 365};
        for (const auto& entry : std::filesystem::recursive_directory_iterator{PathFromHost(folder / "")}) {
            if (entry.is_regular_file()) std::filesystem::last_write_time(entry.path(), longAgo);
        }
        return Everything();
    }
    Entries Everything() const {
        const std::filesystem::path root = PathFromHost(folder / "");
        Entries entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator{root}) {
            Entries::mapped_type& seen = entries[PathToHost(entry.path().lexically_relative(root))];
            if (entry.is_regular_file()) seen = {*ReadBytes(entry), entry.last_write_time()};
        }
        return entries;
    }

    /// The files that the scene in the host names: those of the objects, then those of the clips.
    static std::vector<std::string> FilesInUse() {
        std::vector<std::string> files;
        for (const Item* object : Items(ItemType::Object)) files.push_back(object->file.value_or(""));
        for (const st_ClipObject* clip : Clips()) files.insert(files.end(), clip->files.begin(), clip->files.end());
        return files;
    }

    static void ChooseConsolidate(bool allowOverwrite) {
        OnNextDialog([=](FormPanel& form) {
            form.Set(kAllowOverwrite, allowOverwrite);
            return true;
        });
    }

    void ChooseExport(bool reload, const std::string& sceneName = "", const std::string& target = "target") const {
        OnNextDialog([=, this](FormPanel& form) {
            form.Set(kMode, 1);
            form.Set(kNewContentDir, target.empty() ? "" : folder / target);
            form.Set(kSceneName, sceneName);
            form.Set(kReloadOldScene, reload);
            return true;
        });
    }

    static void Select(st_WindowObj& window, std::initializer_list<const char*> rows) {
        TreePane& tree = window.Tree();
        std::uint8_t qualifiers = 0;
        for (const char* row : rows) tree.Click(tree.Find(row), 0, std::exchange(qualifiers, kQualifierControl));
    }

    /// An empty entry takes what the dialog proposes.
    static void SetPath(st_WindowObj& window, std::initializer_list<const char*> rows, const std::string& entry = "") {
        Select(window, rows);
        OnNextDialog([entry](FormPanel& form) {
            form.Set(kRelativePath, entry);
            return true;
        });
        window.Buttons().Press("Set Path");
    }

    static void RunConMan(std::function<void(st_WindowObj&)> input) {
        OnNextInput(std::move(input));
        EXPECT_EQ(Activate("StageGeneric", "ConMan", 6, nullptr), ActivateResult::Ready);
    }

    /// Gives the external rows their usual folders, lets `then` do more, and presses Ok.
    static void Consolidate(const std::function<void(st_WindowObj&)>& then = {}) {
        RunConMan([&](st_WindowObj& window) {
            SetPath(window, {"Crate"});
            SetPath(window, {"Wood", "Fire"});
            if (then) then(window);
            window.Buttons().Press("Ok");
        });
    }

    const TemporaryFolder folder;
};

class ProjectTest : public HostTest, public Project {};

}  // namespace standin
