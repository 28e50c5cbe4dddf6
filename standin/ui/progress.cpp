/*
 * Records reported progress as lines of text until they are taken, and lets a `Fault` play the
 * user who cancels. The render reports through a single function, while monitors are objects with
 * a title of their own; the two ways have separate logs and separate faults.
 */
#include "standin/ui/progress.h"

#include "host/progress.h"
#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/services.h"
#include "standin/ui/display.h"

struct ProgressMonitor : standin::Tracked {
    static constexpr const char* kKind = "progress monitor";

    std::string title;
};

namespace standin {
namespace {

struct Display {
    Log<> lines;
    Fault cancel;
};

PerHost<Display> render;
// Shared by all monitors of a host, so their lines mix in the order of the calls.
PerHost<Display> monitors;

std::int32_t Report(const char* text, ProgressCode code) {
    const char* const prefix = code == ProgressCode::Begin ? "begin " : code == ProgressCode::End ? "end" : "";
    render->lines.Add(prefix + Shown(text));
    // The fault is consulted only at a fraction, so a begin or an end neither cancels nor uses it
    // up.
    return code == ProgressCode::Fraction && render->cancel.Strikes();
}

void Setup(ProgressMonitor* monitor, const char* title, std::uint32_t, const char*) {
    if (Alive(monitor)) monitor->title = Shown(title);
}

void Init(ProgressMonitor* monitor, std::int32_t total, const char*) {
    // Reads the title that `Setup` stored, so `Setup` has to come first: "Bake" and 10 give "Bake
    // of 10", but without a title the line is " of 10".
    if (Alive(monitor)) monitors->lines.Add(monitor->title + " of " + std::to_string(total));
}

std::int32_t Step(ProgressMonitor* monitor, std::int32_t count, const char* text) {
    if (Alive(monitor)) monitors->lines.Add('+' + std::to_string(count) + ' ' + Shown(text));
    return monitors->cancel.Strikes();
}

void Destroy(ProgressMonitor* monitor) {
    if (TakeBack(monitor)) monitors->lines.Add("closed");
}

constexpr MonitorFuncs kMonitorFuncs{
    .create = HandOut<ProgressMonitor>, .setup = Setup, .init = Init, .step = Step, .destroy = Destroy};

const Offer monitorFuncs{kMonitorFuncs, Needs::Interface};
const Offer renderProgress = Offer::Function<RenderProgress>(Report, Needs::Scene);

}  // namespace

std::vector<std::string> TakeRenderProgress() { return render->lines.Take(); }

std::vector<std::string> TakeMonitorProgress() { return monitors->lines.Take(); }

Fault& RenderCancel() { return render->cancel; }

Fault& MonitorCancel() { return monitors->cancel; }

}  // namespace standin
