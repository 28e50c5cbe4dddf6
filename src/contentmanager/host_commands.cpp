/*
 * Builds the text commands that drive the host and passes them through one gate, which refuses
 * lines that are too long or hold control characters. Two flags note on the way whether a command
 * changed the scene and whether one set the content directory. Setting the directory, saving under
 * a path and loading also compare the host's state afterwards with the path asked for. An object
 * is replaced by selecting it first, since the replace command itself names no item.
 */
#include "contentmanager/host_commands.h"

#include <algorithm>

#include "contentmanager/messages.h"
#include "contentmanager/services.h"
#include "contentmanager/texts.h"
#include "support/items.h"

namespace satchel::contentmanager {
namespace {

constexpr std::size_t kLongestLine = 1023;

// A line of 1023 characters still passes, one of 1024 does not. A control character, such as a
// line break within a path, rules the line out as well.
bool CanSend(const std::string& line) {
    return line.size() <= kLongestLine && std::ranges::none_of(line, IsControlCharacter);
}

bool SceneFileIs(const std::string& path) {
    // Looked up at this moment, so that the comparison sees the file name as the last command left
    // it.
    const SceneInfo* const scene = services.Scene();
    return scene && scene->fileName && FilePathsEqual(path.c_str(), scene->fileName);
}

}  // namespace

bool Commands::Send(const std::string& line) {
    return services.command && CanSend(line) && services.command(line.c_str()) != 0;
}

bool Commands::Changes(bool done) {
    // The flag sticks: a later command that fails doesn't clear it. Only a verified load does.
    sceneChanged_ |= done;
    return done;
}

bool Commands::CmdSelectItem(QZItemID item) {
    ConManTrace(TraceLevel::Step, "Selecting item %s\n", ItemName(*services.items, item).c_str());
    // The host gets the number in hexadecimal without a prefix, so item 0x10000002 is sent as
    // "SelectItem 10000002".
    return Send(Format("SelectItem %x", static_cast<unsigned>(item)));
}

bool Commands::CmdReplaceWithObject(const std::string& path) {
    ConManTrace(TraceLevel::Step, "Replacing Object (%s)\n", path.c_str());
    return Changes(Send("ReplaceWithObject " + path));
}

bool Commands::CmdSaveAllObjects() {
    ConManTrace(TraceLevel::Step, "Saving All Objects\n");
    return Send("SaveAllObjects");
}

bool Commands::CmdSetContentDirectory(const std::string& directory) {
    ConManTrace(TraceLevel::Step, "Setting Content Dir: %s\n", directory.c_str());
    const std::string line = "ContentDirectory " + directory;
    // Send would refuse such a line too, but testing it here keeps the comparison below from
    // reporting success for a command that was never fit to send.
    if (!directory.empty() && CanSend(line)) {
        directorySet_ |= Send(line);
        // The directory the host now reports decides, not the command's result. A command that
        // answers false still counts as success if the host is in the wanted directory.
        if (FilePathsEqual(directory.c_str(), services.ContentDirectory().c_str())) return true;
    }
    ShowError(Text<"Failure Setting Content Directory">, directory);
    return false;
}

bool Commands::CmdSaveSceneAs(const std::string& path) {
    if (path.empty()) {
        ConManTrace(TraceLevel::Failure, "Assuming Stage SaveAs prompts if NULL file\n");
        ConManTrace(TraceLevel::Detail, "Saving Scene As: (empty name)\n");
        // Answers true whatever the host returns, as there is no path to compare with. The scene
        // counts as changed only if the command succeeded.
        Changes(Send("SaveSceneAs"));
        return true;
    }
    ConManTrace(TraceLevel::Step, "Saving Scene As: %s\n", path.c_str());
    // The name alone proves nothing when the scene is saved over itself.
    if (Changes(Send("SaveSceneAs " + path)) && SceneFileIs(path)) return true;
    ShowError(Text<"Scene Save Failure">, path);
    return false;
}

bool Commands::CmdLoadScene(const std::string& path) {
    ConManTrace(TraceLevel::Step, "Loading Scene: %s\n", path.c_str());
    // The change is noted before the file name is compared. If the names differ, the flag stays
    // set and the scene still counts as changed.
    if (!path.empty() && Changes(Send("LoadScene " + path)) && SceneFileIs(path)) {
        sceneChanged_ = false;
        return true;
    }
    ShowError(Text<"Scene Load Failure">, path);
    return false;
}

QZItemID LookupItemByName(const ItemInfo& items, const std::string& name) {
    const QZItemID item = FindItemByName(items, name);
    if (item != 0) {
        ConManTrace(TraceLevel::Step, "CMLC_find_item: Located ID 0x%x for item '%s'\n", static_cast<unsigned>(item),
                    name.c_str());
    }
    return item;
}

}  // namespace satchel::contentmanager
