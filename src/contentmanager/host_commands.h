#pragma once

#include <string>

#include "host/items.h"

namespace satchel::contentmanager {

/// Drives the host by its text commands. Each function answers whether its step succeeded.
class Commands {
public:
    /// Whether a command has changed the scene since the run began or the scene was last loaded. Until then it is as
    /// the user left it, unsaved work included.
    bool SceneChanged() const { return sceneChanged_; }
    /// Whether a command has set the content directory.
    bool DirectorySet() const { return directorySet_; }

    bool CmdSelectItem(QZItemID item);
    /// Replaces the selected object.
    bool CmdReplaceWithObject(const std::string& path);
    bool CmdSaveAllObjects();

    // These tell the user when they fail.
    bool CmdSetContentDirectory(const std::string& directory);
    /// Without a path, the host asks for one.
    bool CmdSaveSceneAs(const std::string& path);
    bool CmdLoadScene(const std::string& path);

private:
    /// Answers the command's result, or false when nothing was sent.
    static bool Send(const std::string& line);
    /// Passes on the result of a command that changes the scene.
    bool Changes(bool done);

    bool sceneChanged_ = false;
    bool directorySet_ = false;
};

/// The first item of exactly that name, or 0.
QZItemID LookupItemByName(const ItemInfo& items, const std::string& name);

}  // namespace satchel::contentmanager
