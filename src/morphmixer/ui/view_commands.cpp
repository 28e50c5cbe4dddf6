/*
 * Decides which morphs a view covers and carries out the commands that act on them. MorphsOfView
 * returns table indices, which the slider rows and the buttons here share. Resetting writes
 * weights and keys directly, while the graph editor is driven by text commands sent in a fixed
 * order: open, clear, then select or add.
 */
#include "morphmixer/ui/view_commands.h"

#include <algorithm>
#include <cinttypes>
#include <string>

#include "morphmixer/keys.h"
#include "morphmixer/morph_table.h"
#include "morphmixer/services.h"
#include "morphmixer/ui/panel.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

constexpr const char* kOpenGraphEditor = "GE_OpenWindow 1";
constexpr std::size_t kLongestCommand = 255;

// The numbers are written into the command text, so they must keep their values.
enum class BinChange { Replace = 0, Add = 1 };

// The address is padded to 16 hexadecimal digits: 0x1A2B becomes 0x0000000000001A2B.
void SendEnvelope(Envelope* envelope, BinChange change) {
    // Spelled out, because what %p prints differs between runtimes.
    SendCommand(Format("GE_SetEnvID 0x%016" PRIXPTR " %d", reinterpret_cast<std::uintptr_t>(envelope),
                       static_cast<int>(change)));
}

void SendFilter(const std::string& filter) {
    if (filter.empty() || filter == kNoFilter) return;
    // Commands have no way to escape these.
    const auto breaksOut = [](char c) { return c == '"' || IsControlCharacter(c); };
    const std::string command = "GE_FilterSelection \"" + filter + '"';
    // An unsuitable filter is dropped whole, not shortened. The command name, space and quotes
    // take 21 characters, which leaves 234 for the filter.
    if (command.size() <= kLongestCommand && std::ranges::none_of(filter, breaksOut)) SendCommand(command);
}

// Normal goes by group, AllAsOne takes everything, and any other view goes by the Active flag.
bool ListsMorph(ViewMode view, std::int32_t currentGroup, const MorphEntry& morph) {
    if (view == ViewMode::Normal) return morph.GroupIndex == currentGroup;
    return view == ViewMode::AllAsOne || morph.Active;
}

}  // namespace

std::vector<std::int32_t> MorphsOfView(const MorphMixerInstance& mixer) {
    const std::int32_t currentGroup = mixer.table.CurrentGroup();
    std::vector<std::int32_t> morphs;
    for (std::int32_t i = 0; i < mixer.table.MorphCount(); ++i) {
        if (ListsMorph(mixer.view, currentGroup, mixer.table.Morphs[i])) morphs.push_back(i);
    }
    return morphs;
}

void ResetGroupPressed(MixerPanel& panel) {
    MorphMixerInstance& mixer = panel.mixer;
    const bool oneGroup = mixer.view == ViewMode::Normal;
    if (oneGroup && mixer.table.CurrentGroup() == kNone) return;

    for (const std::int32_t index : MorphsOfView(mixer)) {
        MorphEntry& morph = mixer.table.Morphs[index];
        // Outside the view Normal, morphs without an envelope are left out, so a reset does not
        // create channels across the whole object.
        if (!oneGroup && !morph.Envelope) continue;
        morph.Weight = 0;
        if (Envelope* const envelope = mixer.MakeMorphChannel(morph)) WriteKey(envelope, KeyTime(CurrentMixerTime), 0);
    }
    // Done once after the loop, when all the weights are 0.
    mixer.CollectContributions();
    panel.window.Redraw();
    mixer.RequestUpdate();
}

void GraphEditorPressed(MixerPanel& panel) {
    // Copied before the commands are sent, so the text no longer depends on the control.
    const std::string filterText{OrEmpty(panel.FilterEdit.Text())};
    SendCommand(kOpenGraphEditor);
    SendCommand("GE_ClearBin");

    EnvGroup* firstGroup = nullptr;
    for (const std::int32_t index : MorphsOfView(panel.mixer)) {
        const MorphEntry& morph = panel.mixer.table.Morphs[index];
        if (!morph.Channel) continue;
        EnvGroup* const group = services.channels->channelGroup(morph.Channel);
        // The first group found is selected as a whole; just the envelopes outside it are added
        // singly. Channels in groups A, A and B cause one GE_SetGroup for A and one addition for
        // B.
        if (!firstGroup) {
            firstGroup = group;
            // The command takes the low half of the handle.
            SendCommand(Format("GE_SetGroup %u", static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(group))));
            SendFilter(filterText);
        } else if (group != firstGroup) {
            SendEnvelope(morph.Envelope, BinChange::Add);
        }
    }
}

void ShowInGraphEditor(Envelope* envelope) {
    SendCommand(kOpenGraphEditor);
    SendEnvelope(envelope, BinChange::Replace);
}

}  // namespace satchel::morphmixer
