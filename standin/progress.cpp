/*
 * Records progress as lines of text, in one display for rendering and another for the monitors,
 * each with its own fault that decides when to answer with a cancel. Lines gather until they are
 * taken.
 */
#include "standin/progress.h"

#include "host/progress.h"
#include "standin/display.h"
#include "standin/host.h"
#include "standin/services.h"

struct ProgressMonitor : standin::Tracked {
    static constexpr const char* kKind = "progress monitor";

    std::string title;
};

namespace standin {
namespace {

struct Display {
    std::vector<std::string> lines;
    Fault cancel;
};

PerHost<Display> render;
PerHost<Display> monitors;

std::int32_t Report(const char* text, ProgressCode code) {
    const char* const prefix = code == ProgressCode::Begin ? "begin " : code == ProgressCode::End ? "end" : "";
    render->lines.push_back(prefix + Shown(text));
    // Only fractions ask the fault, so beginnings and ends neither count toward it nor cancel.
    return code == ProgressCode::Fraction && render->cancel.Strikes();
}

void Setup(ProgressMonitor* monitor, const char* title, std::uint32_t, const char*) {
    if (Alive(monitor)) monitor->title = Shown(title);
}

void Init(ProgressMonitor* monitor, std::int32_t total, const char*) {
    // Uses the title from `Setup`, which therefore has to come first: "Bake" and 10 give "Bake of
    // 10".
    if (Alive(monitor)) monitors->lines.push_back(monitor->title + " of " + std::to_string(total));
}

std::int32_t Step(ProgressMonitor* monitor, std::int32_t count, const char* text) {
    // A count of 5 with the text "tiles" is recorded as "+5 tiles".
    if (Alive(monitor)) monitors->lines.push_back('+' + std::to_string(count) + ' ' + Shown(text));
    return monitors->cancel.Strikes();
}

void Destroy(ProgressMonitor* monitor) {
    // Recorded only when the monitor is really taken back.
    if (TakeBack(monitor)) monitors->lines.emplace_back("closed");
}

constexpr MonitorFuncs kMonitorFuncs{
    .create = HandOut<ProgressMonitor>, .setup = Setup, .init = Init, .step = Step, .destroy = Destroy};

const Offer monitorFuncs{kMonitorFuncs, Needs::Interface};
const Offer renderProgress = Offer::Function<RenderProgress>(Report, Needs::Scene);

}  // namespace

// Empties the lines but leaves the cancel fault as it is.
std::vector<std::string> TakeRenderProgress() { return std::exchange(render->lines, {}); }

std::vector<std::string> TakeMonitorProgress() { return std::exchange(monitors->lines, {}); }

Fault& RenderCancel() { return render->cancel; }

Fault& MonitorCancel() { return monitors->cancel; }

}  // namespace standin
