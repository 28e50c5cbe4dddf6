#include "physicalsky/buttons.h"

#include <algorithm>
#include <string>
#include <utility>

#include "module/shared_host_globals.h"
#include "physicalsky/solar_position.h"
#include "physicalsky/star.h"
#include "physicalsky/texts.h"
#include "support/form.h"
#include "support/numbers.h"
#include "support/vector.h"

namespace satchel::physicalsky {
namespace {

/// Every star counts, so one that is renamed to its own name gains a number. Names are compared as a star keeps them,
/// and a number that would not fit after the name takes the place of its end.
std::string UniqueStarName(const PhysicalSky& sky, const std::string& name) {
    std::string candidate = CutToField(name, kStarNameSize);
    const auto isTaken = [&candidate](const auto& star) { return star->name == candidate; };
    for (int n = 2; std::ranges::any_of(sky.stars, isTaken); ++n) {
        const std::string number = Format(" (%i)", n);
        candidate = CutToField(name, kStarNameSize - number.size()) + number;
    }
    return candidate;
}

/// Empty when the user cancels.
std::string AskForName(const std::string& current) {
    constexpr FormID kName = 0x8001;
    constexpr const char* kTitle = Text<"[ArHosekSunSky]Rename Star">;
    constexpr FormRow kRows[] = {{kName, kTitle, "string", "string"}};

    Form dialog = Form::Dialog(SharedServices().forms, kRows, Hints{}.Title(kTitle));
    if (!dialog) return {};
    dialog.Set(kName, current.c_str());
    return std::string{dialog.Post() ? OrEmpty(dialog.Text(kName)) : ""};
}

}  // namespace

void ShowAbout() {
    if (const InfoMessages* messages = SharedServices().messages) {
        messages->titled(Text<"About">, "Sky model by Lukas Hosek and Alexander Wilkie:",
                         "An Analytic Model for Full Spectral Sky-Dome Radiance (2012)");
    }
}

void AddNewStar(PhysicalSky& sky) {
    const Limbo limbo{sky};
    sky.AddStar(UniqueStarName(sky, "New Star"));
    sky.RequestUpdate(EnvironmentHandler::kInterfaceClass);
    sky.RequestUpdate();
}

void RemoveSelectedStar(PhysicalSky& sky) {
    if (sky.stars.size() < 2) return;
    const Limbo limbo{sky};
    if (!sky.selected) return;
    // The host may look at the panel as soon as the star's channels go, so the star leaves the list first.
    auto star = std::move(sky.stars[*sky.selected]);
    sky.stars.erase(sky.stars.begin() + *sky.selected);
    sky.SelectFirstStar();
    star.reset();
    sky.RequestUpdate();
}

void RenameSelectedStar(PhysicalSky& sky) {
    Star* const star = sky.SelectedStar();
    if (!star) return;
    const std::string name = AskForName(star->name);
    if (name.empty() || name.size() >= kStarNameSize) return;
    star->Rename(UniqueStarName(sky, name));
    sky.RequestUpdate();
}

void PickLocation(PhysicalSky& sky) {
    constexpr LocationRecord kFirstProposal{.year = 2019, .month = 1, .day = 1};
    static const auto picker = Lookup<LocationPicker>(SharedServices().lookup);

    if (sky.location.day == 0) sky.location = kFirstProposal;
    if (!picker || picker(&sky.location) == 0) return;

    Star* const star = sky.SelectedStar();
    const auto sun = LocateSun(sky.location);
    if (!star || !sun) return;
    star->Azimuth.Set(Vec3d::All(sun->azimuth * kPi / 180 + kPi));
    star->Elevation.Set(Vec3d::All(sun->elevation * kPi / 180));
}

}  // namespace satchel::physicalsky
