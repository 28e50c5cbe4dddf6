/*
 * Asks the user for the run's options and for a destination folder, each through a form built from
 * a table of rows and a set of hints. Both dialogs take the same path: build the form, fill in the
 * current values, post it, and read the answers back only once the user has confirmed. The context
 * is both the source of the values shown and the place where the answers end up. A typed scene
 * name or folder must first pass the check that it stays inside the target directory.
 */
#include "contentmanager/dialogs.h"

#include <algorithm>
#include <span>
#include <string>

#include "contentmanager/content_tree.h"
#include "contentmanager/messages.h"
#include "contentmanager/texts.h"
#include "host/strings.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/lists.h"
#include "support/services.h"

namespace satchel::contentmanager {
namespace {

enum : FormID {
    kMode = 0x8000,
    kNewContentDir = 0x8001,
    kSceneName = 0x8002,
    kReloadOldScene = 0x8003,
    kAllowOverwrite = 0x8004,
    kExportGroup = 0x9000,
    kConsolidateGroup = 0x9001,
    kModeStack = 0x9002,
};

// The last entry of a row has to agree with the getter in ReadOptions: "integer" rows are read by
// Integer, "string" rows by Text.
constexpr FormRow kOptionRows[] = {
    {kMode, Text<"Mode">, "iPopChoice", "integer"},
    {kNewContentDir, Text<"New Content Dir">, "sFileName", "string"},
    {kSceneName, Text<"Scene Name">, "string", "string"},
    {kReloadOldScene, Text<"Reload Old Scene">, "iBoolean", "integer"},
    {kAllowOverwrite, Text<"Allow Overwrite">, "iBoolean", "integer"},
};

// ReadOptions casts the chosen number straight to Mode, so the order here has to follow that
// enum's values. The null closes the list.
constexpr const char* kModes[] = {Text<"Consolidate Only">, Text<"Export Scene">, nullptr};

// The number repeats that of kMode, but the two never meet, since each form is built from its own
// table.
constexpr FormID kRelativePath = 0x8000;
constexpr FormRow kPathRows[] = {{kRelativePath, Text<"Relative Path">, "sPresetText", "string"}};
constexpr std::size_t kPathSize = 1024;

Form MakeDialog(std::span<const FormRow> rows, const Hints& hints) {
    return Form::Dialog(Lookup<FormFuncs>(HostFindGlobal), rows, hints);
}

/// Tells the user of an entry that would lead out of the target directory.
bool Accept(const std::string& entry) {
    if (StaysInside(entry)) return true;
    ShowError(Text<"Path entry not relative">, Text<"Operation Ignored">);
    return false;
}

void ReadOptions(const Form& form, ConManContext& context) {
    context.mode = Mode{form.Integer(kMode)};
    if (context.mode == Mode::ExportScene) {
        context.reloadOldScene = form.Integer(kReloadOldScene) != 0;
        const std::string directory{OrEmpty(form.Text(kNewContentDir))};
        const std::string name{OrEmpty(form.Text(kSceneName))};
        // An empty field keeps the former value, and so does a refused scene name. The other
        // options are still taken over then, and the dialog still counts as confirmed.
        if (!directory.empty()) context.targetDir = directory;
        if (!name.empty() && Accept(name)) context.exportSceneName = name;
    } else if (context.mode == Mode::ConsolidateOnly) {
        // Consolidating has no separate target, so the export's directory and scene name are
        // dropped. When the dialog is next opened, it proposes the content directory again.
        context.targetDir.clear();
        context.exportSceneName.clear();
        context.allowOverwrite = form.Integer(kAllowOverwrite) != 0;
    } else {
        ConManTrace(TraceLevel::Failure, "Unknown export action (%d)", static_cast<int>(context.mode));
    }
}

std::int32_t FolderCount(const ConManContext* context) { return CountOf(context->folders); }

const char* FolderName(const ConManContext* context, std::int32_t index) {
    return IsIndexInto(context->folders, index) ? context->folders[index].c_str() : "";
}

}  // namespace

bool ContentOptionsDialog(ConManContext& context) {
    Hints hints;
    // The stack shows one group according to kMode, so its groups stand in the same order as the
    // entries of kModes.
    hints.Title(Text<"Content Manager Options">)
        .Choices(kMode, kModes)
        .FileRequest(kNewContentDir, FileRequestKind::Directory, Text<"Destination Content Directory">, "*.*")
        .Group(kConsolidateGroup, {kAllowOverwrite})
        .Group(kExportGroup, {kNewContentDir, kSceneName, kReloadOldScene})
        .Stack(kModeStack, kMode, {kConsolidateGroup, kExportGroup});
    Form form = MakeDialog(kOptionRows, hints);
    if (!form) return false;

    form.Set(kMode, static_cast<std::int32_t>(context.mode));
    // Without a target, the content directory is proposed. Confirming an export without editing
    // the field therefore makes it the target.
    form.Set(kNewContentDir, (context.targetDir.empty() ? context.contentDir : context.targetDir).c_str());
    form.Set(kSceneName, context.ExportSceneName().c_str());
    form.Set(kReloadOldScene, std::int32_t{context.reloadOldScene});
    form.Set(kAllowOverwrite, std::int32_t{context.allowOverwrite});
    if (!form.Post()) return false;
    ReadOptions(form, context);
    return true;
}

std::optional<std::string> SetPathDialog(ConManContext& context, const char* proposal) {
    Hints hints;
    hints.Title(Text<"Enter Relative Path">).Popup(kRelativePath, Callback<FolderCount>, Callback<FolderName>);
    Form form = MakeDialog(kPathRows, hints);
    // When no form can be made, the proposal counts as the answer, so the caller can go on. It
    // isn't added to the folder list.
    if (!form) return proposal;

    form.Set(kRelativePath, proposal);
    // FolderCount and FolderName read the list from the context bound here, so this has to come
    // before the form is posted.
    form.Bind(kRelativePath, &context);
    if (!form.Post()) return std::nullopt;

    // Cut before it is checked and compared, so that the text examined is the very text that is
    // stored.
    const std::string entry = CutToField(OrEmpty(form.Text(kRelativePath)), kPathSize);
    if (entry.empty()) return proposal;
    if (!Accept(entry)) return std::nullopt;
    // An entry that CIstrcmp finds equal to a listed folder is answered in the list's own
    // spelling, and the list gets no second entry for it. The caller receives a copy, which later
    // growth of the list can't affect.
    const auto known = std::ranges::find_if(
        context.folders, [&](const std::string& folder) { return CIstrcmp(folder.c_str(), entry.c_str()) == 0; });
    return known != context.folders.end() ? *known : context.folders.emplace_back(entry);
}

}  // namespace satchel::contentmanager
