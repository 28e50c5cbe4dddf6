/*
 * Defines the columns of the entry tree in one table, kColumns, whose row number is the column
 * number for titles, widths, cell texts and actions alike. Each row pairs a function that renders
 * a cell with an optional action. An action starts from the primary entry, finds a new value by
 * toggling or from a menu, and writes it to all selected entries. HasColumnAction has to answer
 * true before RunColumnAction is called, since the latter does not check the column itself.
 */
#include "instancer/ui/columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "host/display.h"
#include "host/text_encoding.h"
#include "instancer/choices.h"
#include "instancer/services.h"
#include "instancer/texts.h"
#include "support/lists.h"

namespace satchel::instancer {
namespace {

/// By draw mode.
constexpr const char* kDrawModeIcons[] = {"",
                                          Icon<"MIMG_BULLET1">,
                                          Icon<"MIMG_BBOX">,
                                          Icon<"MIMG_WIRE">,
                                          Icon<"MIMG_FFWF">,
                                          Icon<"MIMG_SSLD">,
                                          Icon<"MIMG_TSLD">};
constexpr std::int32_t kDrawModeCount = CountOf(kDrawModeIcons);

/// The host's own menu texts for the colours and the draw modes count from these.
constexpr std::int32_t kFirstColorTag = 1180;
// ChooseDrawMode uses these tags only from mode 3 on, which makes them 1043 to 1046.
constexpr std::int32_t kFirstDrawModeTag = 1040;

// For colour 2 the result is the swatch, a space and the escape (m:1182), which stands for the
// host's menu text.
std::string WithMenuTag(const std::string& icon, std::int32_t tag) {
    return Format("%s \x03(m:%d)", icon.c_str(), tag);
}

std::string Swatch(std::int32_t color) { return Format("\x03(i:MIMG_SWATCH, %d)", kFirstPaletteColor + color); }

template <bool MeshEntry::*Flag>
std::string FlagText(const MeshEntry& entry) {
    return entry.*Flag ? Icon<"MIMG_CHECKMARK"> : "";
}

std::string ColorText(const MeshEntry& entry) { return Swatch(entry.Color); }

std::string DrawModeText(const MeshEntry& entry) {
    // Mode 0 has an empty icon and leaves the cell blank; the index test keeps a mode outside the
    // table from reading past its end.
    return IsIndexInto(kDrawModeIcons, entry.DrawMode) ? kDrawModeIcons[entry.DrawMode] : "(undefined)";
}

std::string TransformModeText(const MeshEntry& entry) {
    if (entry.TransformMode == Inherit::Local) return Text<"msg_L">;
    // Any value other than Local and Parent ends up with the msg_W text.
    return entry.TransformMode == Inherit::Parent ? Text<"msg_P"> : Text<"msg_W">;
}

std::string ItemText(const MeshEntry& entry) {
    return QuillReencodeString(services.items->name(entry.EntryItem()), TextEncoding::Display);
}

std::string WeightText(const MeshEntry& entry) {
    // The order of the tests sets the precedence: a connected weight shows msg_N even if it is
    // textured or enveloped as well, and a texture wins over an envelope. Only a weight with none
    // of these is shown as a number.
    if (entry.Weight.IsConnected()) return Text<"msg_N">;
    const std::uint32_t state = entry.Weight.State();
    if ((state & VParmFuncs::kTextured) != 0) return Text<"msg_T">;
    if ((state & VParmFuncs::kEnveloped) != 0) return Text<"msg_E">;
    const TimeInfo* const now = services.time;
    // A weight of 0.5 shows as 50.0%. Without a time service it is evaluated at time 0.
    return Format("%.1f%%", double{100 * static_cast<float>(entry.Weight.Scalar(now ? now->time : 0))});
}

template <bool MeshEntry::*Flag>
bool Toggle(const Selection& selection, const Window& /*window*/) {
    // The opposite of the primary's state goes to every selected entry, so mixed states become
    // equal: if the primary is on and the others are off, all end up off. The primary must exist,
    // which RunColumnAction checks.
    const bool on = !(selection.Primary()->*Flag);
    for (MeshEntry* entry : selection.Entries()) entry->*Flag = on;
    return true;
}

/// Nothing when the user dismisses the menu or keeps the current item.
std::optional<std::int32_t> ChooseAnother(const Window& window, const std::vector<std::string>& items,
                                          std::int32_t current) {
    // These pointers refer to the strings in items, which must stay unchanged until the menu has
    // closed.
    std::vector<const char*> texts;
    for (const std::string& item : items) texts.push_back(item.c_str());
    const auto choice = window.Choose(texts, current);
    // A dismissed menu gives an empty choice, which differs from current and is passed on as it
    // is.
    return choice == current ? std::nullopt : choice;
}

bool ChooseColor(const Selection& selection, const Window& window) {
    std::vector<std::string> items;
    // The position in the menu equals the colour number, so the choice can be stored without a
    // lookup.
    for (std::int32_t i = 0; i < kColorCount; ++i) items.push_back(WithMenuTag(Swatch(i), kFirstColorTag + i));

    const auto color = ChooseAnother(window, items, selection.Primary()->Color);
    if (!color) return false;
    for (MeshEntry* entry : selection.Entries()) entry->Color = static_cast<std::uint8_t>(*color);
    return true;
}

bool ChooseDrawMode(const Selection& selection, const Window& window) {
    std::vector<std::string> items{Text<"msg_None">, Format("%s %s", kDrawModeIcons[1], Text<"msg_Point">),
                                   Format("%s %s", kDrawModeIcons[2], Text<"msg_BoundingBox">)};
    // Continues at mode 3, because the first three modes are already in the list. Each item has to
    // stand at its mode's number, since the position chosen is stored as the mode.
    for (std::int32_t i = CountOf(items); i < kDrawModeCount; ++i) {
        items.push_back(WithMenuTag(kDrawModeIcons[i], kFirstDrawModeTag + i));
    }

    const auto mode = ChooseAnother(window, items, selection.Primary()->DrawMode);
    if (!mode) return false;
    for (MeshEntry* entry : selection.Entries()) entry->DrawMode = *mode;
    return true;
}

bool ChooseTransformMode(const Selection& selection, const Window& window) {
    // The position chosen is passed on as the mode and the current mode preselects a position, so
    // this order has to match the numbering of the Inherit modes.
    const auto mode = ChooseAnother(window, {Text<"msg_World">, Text<"msg_Local">, Text<"msg_Parent">},
                                    selection.Primary()->TransformMode);
    if (!mode) return false;
    for (MeshEntry* entry : selection.Entries()) entry->SetTransformMode(*mode);
    return true;
}

// TheRest marks a column that is given no width of its own, here the item's name.
enum class ColumnWidth { OfAnIcon, OfAPercentage, TheRest };

struct Column {
    const char* title;
    ColumnWidth width;
    std::string (*text)(const MeshEntry&);
    // Null for a column that only shows something, for which HasColumnAction answers false.
    bool (*action)(const Selection&, const Window&) = nullptr;
};

constexpr Column kColumns[] = {
    {Icon<"MIMG_CHECKMARK">, ColumnWidth::OfAnIcon, FlagText<&MeshEntry::Active>, Toggle<&MeshEntry::Active>},
    {Icon<"MIMG_SWATCH">, ColumnWidth::OfAnIcon, ColorText, ChooseColor},
    {Icon<"MIMG_VISI">, ColumnWidth::OfAnIcon, DrawModeText, ChooseDrawMode},
    {Icon<"MIMG_TRANSFORM">, ColumnWidth::OfAnIcon, TransformModeText, ChooseTransformMode},
    {Icon<"MIMG_HIERARCHY">, ColumnWidth::OfAnIcon, FlagText<&MeshEntry::Hierarchy>, Toggle<&MeshEntry::Hierarchy>},
    {Text<"msg_Item">, ColumnWidth::TheRest, ItemText},
    {Text<"msg_Weight">, ColumnWidth::OfAPercentage, WeightText},
};
constexpr std::int32_t kColumnCount = CountOf(kColumns);

}  // namespace

st_WinPane* AddEntryTree(Window& window, void* data, const TreeCallbacks& callbacks) {
    std::array<const char*, kColumnCount> titles{};
    std::ranges::transform(kColumns, titles.begin(), &Column::title);
    st_WinPane* const tree = window.AddTree(data, callbacks, titles);

    for (std::int32_t i = 0; i < kColumnCount; ++i) {
        if (kColumns[i].width == ColumnWidth::TheRest) continue;
        if (kColumns[i].width == ColumnWidth::OfAnIcon) TreePaneColumnSetAlignment(tree, i, ColumnAlignment::Centre);
        // Adaptation is switched off because SizeColumns supplies the widths of these columns.
        TreePaneColumnSetWidthAdapt(tree, i, false);
        TreePaneColumnSetWidthAdjust(tree, i, ColumnAdjust::Fixed);
    }
    return tree;
}

void SizeColumns(st_WinPane* tree) {
    constexpr double kIconAspect = 1.2;
    constexpr float kPadding = 5;
    // A header 20 pixels high gives icon columns 24 pixels wide.
    const double icon = kIconAspect * TreePaneHeaderHeight(tree);
    // A text 41.3 pixels wide is rounded up to 42 and padded to 47.
    const double percentage = std::ceil(DispTextWidth("000.0%%")) + kPadding;
    for (std::int32_t i = 0; i < kColumnCount; ++i) {
        if (kColumns[i].width == ColumnWidth::TheRest) continue;
        const double width = kColumns[i].width == ColumnWidth::OfAnIcon ? icon : percentage;
        TreePaneColumnSetDesiredWidth(tree, i, WidthMode::Pixels, width);
    }
}

std::string CellText(const MeshEntry& entry, std::int32_t column) {
    return IsIndexInto(kColumns, column) ? kColumns[column].text(entry) : "";
}

bool HasColumnAction(std::int32_t column) { return IsIndexInto(kColumns, column) && kColumns[column].action; }

bool RunColumnAction(std::int32_t column, const Selection& selection, const Window& window) {
    if (selection.Primary()) return kColumns[column].action(selection, window);
    // Without a primary entry there is no state to start from, so the selection is emptied and no
    // change is reported.
    selection.generator.SelectedEntries.clear();
    return false;
}

}  // namespace satchel::instancer
