/*
 * Describes the sky's panel and carries values between its controls and the sky. Two tables tie
 * control ids to parameters, one for the sky and one for the selected star, and serve both to lay
 * out the controls and to find the parameter behind an id. `SkyPanelGet` and `SkyPanelSet` look up
 * the selected star on each call, so the star controls follow the selection without a rebuild.
 * Edits become render requests in `SkyPanelChange`. The form is made on first activation and then
 * kept in the sky.
 */
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "module/shared_host_globals.h"
#include "physicalsky/buttons.h"
#include "physicalsky/instance.h"
#include "physicalsky/physicalsky.h"
#include "physicalsky/star.h"
#include "physicalsky/star_sheet.h"
#include "physicalsky/texts.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/instance_events.h"
#include "support/items.h"
#include "support/lists.h"
#include "support/parameter.h"

namespace satchel::physicalsky {
namespace {

enum : FormID {
    kAbout = 0x8001,
    kAlbedo,
    kTurbidity,
    kScattering,
    kTint,
    kMaxLuminance,
    kAddStar,
    kRemoveStar,
    kRenameStar,
    kSheet,
    kPickLocation,
    kItem,
    kAzimuth,
    kElevation,
    kTemperature,
    kIntensity,
    kSize,
};

template <class Owner>
struct ParameterControl {
    FormID id;
    const char* controlClass;
    const char* label;
    Parameter Owner::*parameter;
    // A row with a maximum must have a minimum too, because `AddParameters` reads both for a
    // range.
    std::optional<std::int32_t> minimum{};
    std::optional<std::int32_t> maximum{};
};

constexpr ParameterControl<PhysicalSky> kSkyControls[] = {
    {kAlbedo, "color-env", Text<"[ArHosekSunSky]Surface Albedo">, &PhysicalSky::SurfaceAlbedo},
    {kTurbidity, "float-env", Text<"[ArHosekSunSky]Turbidity">, &PhysicalSky::Turbidity, kLeastTurbidity,
     kMostTurbidity},
    {kScattering, "color-env", Text<"[ArHosekSunSky]Scattering">, &PhysicalSky::Wavelength},
    {kTint, "color-env", Text<"[ArHosekSunSky]Tint">, &PhysicalSky::Tint},
    {kMaxLuminance, "float-env", Text<"[ArHosekSunSky]Max Luminance">, &PhysicalSky::MaxLuminance, 1},
};

constexpr ParameterControl<Star> kStarControls[] = {
    {kAzimuth, "angle-env", Text<"[ArHosekSunSky]Azimuth">, &Star::Azimuth},
    {kElevation, "angle-env", Text<"[ArHosekSunSky]Elevation">, &Star::Elevation, -90, 90},
    {kTemperature, "float-env", Text<"[ArHosekSunSky]Temperature">, &Star::Temperature, 0},
    {kIntensity, "float-env", Text<"[ArHosekSunSky]Intensity">, &Star::Intensity},
    {kSize, "float-env", Text<"[ArHosekSunSky]Size">, &Star::Size, 0},
};

/// Null when `id` is none of the controls, or there is no owner.
template <class Owner>
VParm* ParameterBehind(FormID id, const Owner* owner, std::span<const ParameterControl<Owner>> controls) {
    // A star control asked for while no star is selected arrives here with a null owner and gives
    // null.
    const auto control = std::ranges::find(controls, id, &ParameterControl<Owner>::id);
    return owner && control != controls.end() ? (owner->*control->parameter).Get() : nullptr;
}

/// What the entries of the Item popup stand for: no item, and then the lights.
std::vector<QZItemID> ItemChoices() {
    // With lights 7 and 9 the choices are 0, 7 and 9: entry 2 stands for item 9, item 7 shows as
    // entry 1, and an item 5 that is no light gives 3.
    std::vector<QZItemID> choices = ItemsOfType(SharedServices().items, ItemType::Light);
    choices.insert(choices.begin(), 0);
    return choices;
}

// The list is built anew on each call, so an entry's number holds only while the scene's lights
// stay the same. The star therefore keeps the item's id and not the number.
QZItemID ItemOfChoice(std::int32_t choice) { return ValueAt(ItemChoices(), choice); }

/// One past the last entry for an item that is not among the lights.
std::int32_t ChoiceOfItem(QZItemID item) { return PlaceOf(ItemChoices(), item); }

// Without the item service the popup has no entries, not even the one for no item.
std::int32_t ItemChoiceCount() { return SharedServices().items ? CountOf(ItemChoices()) : 0; }

const char* ItemChoiceName(void* /*data*/, std::int32_t choice) {
    const QZItemID item = ItemOfChoice(choice);
    return item != 0 ? SharedServices().items->name(item) : Text<"(none)">;
}

const void* SkyPanelGet(const PhysicalSky* sky, FormID id) {
    const Star* const star = sky->SelectedStar();
    // With no star selected the popup reads as entry 0, the same as for a star without an item.
    if (id == kItem) return Lend(ChoiceOfItem(star ? star->item : 0));
    // Sky and star controls have distinct ids, so an id found in the first table cannot also mean
    // a star's parameter.
    if (VParm* const parameter = ParameterBehind<PhysicalSky>(id, sky, kSkyControls)) return parameter;
    return ParameterBehind<Star>(id, star, kStarControls);
}

// The host edits the parameters itself.
FormSetResult SkyPanelSet(PhysicalSky* sky, FormID id, const void* value) {
    Star* const star = sky->SelectedStar();
    // Storing the item asks for no render. That is left to `SkyPanelChange`. A choice made while
    // no star is selected is accepted and dropped.
    if (id == kItem && star) star->item = ItemOfChoice(*static_cast<const std::int32_t*>(value));
    return FormSetResult::Accepted;
}

// Turns an action on a sky into a button handler. A panel without an instance makes the press do
// nothing.
template <auto Action>
void OnSkyOf(FormPanel* panel) {
    if (auto* const sky = FormInstance<PhysicalSky>(panel)) Action(*sky);
}

void SkyPanelChange(FormPanel* panel, FormID /*control*/, FormID /*value*/, FormEvent event) {
    auto* const sky = FormInstance<PhysicalSky>(panel);
    // Other form events ask for no render.
    if (sky && (event == FormEvent::Edited || event == FormEvent::Committed)) sky->RequestUpdate();
}

constexpr FormDestroyFunc SkyPanelDestroyed = Callback<ForgetPanel<PhysicalSky>>;

void AddButton(Hints& hints, FormID id, const char* label, FormButtonFunc press) {
    hints.Control(id, "vButton").Label(id, label).Button(id, press);
}

template <class Controls>
void AddParameters(Hints& hints, const Controls& controls) {
    for (const auto& control : controls) {
        hints.Control(control.id, control.controlClass).Label(control.id, control.label);
        // The maximum is tested first, since a row that has one also has a minimum. Turbidity gets
        // the range 1 to 10, Max Luminance gets at least 1, and Intensity gets no limit.
        if (control.maximum) {
            hints.Range(control.id, *control.minimum, *control.maximum);
        } else if (control.minimum) {
            hints.AtLeast(control.id, *control.minimum);
        }
    }
}

Hints PanelHints() {
    Hints hints;
    AddButton(hints, kAbout, Text<"[ArHosekSunSky]About">, Callback<ShowAbout>);
    hints.Add(HintTag::AlignLeft, kAbout).List({}).Add(HintTag::DividerAfter, 0);
    AddParameters(hints, kSkyControls);

    AddButton(hints, kAddStar, Text<"[ArHosekSunSky]Add Star">, Callback<OnSkyOf<AddNewStar>>);
    hints.Add(HintTag::SameRow).List(Hints::IDs{kAddStar});
    AddButton(hints, kRemoveStar, Text<"[ArHosekSunSky]Remove Star">, Callback<OnSkyOf<RemoveSelectedStar>>);
    AddButton(hints, kRenameStar, Text<"[ArHosekSunSky]Rename Star">, Callback<OnSkyOf<RenameSelectedStar>>);
    AddStarSheet(hints, kSheet);

    hints.Control(kItem, "iPopChoice")
        .Label(kItem, Text<"[ArHosekSunSky]Item">)
        .Popup(kItem, Callback<ItemChoiceCount>, Callback<ItemChoiceName>);
    AddButton(hints, kPickLocation, Text<"[ArHosekSunSky]Pick Location">, Callback<OnSkyOf<PickLocation>>);
    AddParameters(hints, kStarControls);

    // Entry 0 means no item. A star linked to an item takes its angles from that item and its own
    // azimuth and elevation go unread, so these controls are enabled only while the popup stands
    // at 0.
    hints.Enable(kItem, kEnabledWhileZero, {kPickLocation, kAzimuth, kElevation})
        .OnChange(Callback<SkyPanelChange>)
        .OnDestroy(SkyPanelDestroyed);
    return hints;
}

/// Null when the host cannot make it.
FormPanel* SkyPanel(PhysicalSky& sky) {
    // A later activation gets the same form back. When making it failed, `panel` is still empty
    // and the next activation tries again.
    if (!sky.panel) {
        sky.panel =
            Form::View(SharedServices().forms, {}, PanelHints(), &sky, Callback<SkyPanelGet>, Callback<SkyPanelSet>);
        // The star sheet works on the same sky, and can be bound only once the form exists.
        if (sky.panel) sky.panel.Bind(kSheet, &sky);
    }
    return sky.panel.Get();
}

}  // namespace

ActivateResult PhysicalSkyInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;

    // The instance is taken out first, because the assignment replaces the whole record and resets
    // the fields that it does not name. The panel may be null here, and the activation still
    // reports ready.
    auto& sky = *static_cast<PhysicalSky*>(record->instance);
    *record = {.instance = &sky, .panel = SkyPanel(sky)};
    // With the default class this asks for a render, not for a fresh panel.
    sky.RequestUpdate();
    return ActivateResult::Ready;
}

}  // namespace satchel::physicalsky
