/*
 * Reports a run to a monitor window and to the render's own progress, whichever of them exist. The
 * constructor announces the beginning, Advance feeds the display that the mode selects and passes
 * back its wish to cancel, and the destructor closes both.
 */
#include "noisefilter/progress.h"

#include <string>
#include <utility>

#include "noisefilter/texts.h"

namespace satchel::noisefilter {
namespace {

constexpr const char* kTitle = Text<"Reducing Noise">;
constexpr std::uint32_t kMonitorFlags = 0x60;

}  // namespace

Progress::Progress(const char* imageName, int rows, DenoiseProgressMode mode, ServicePtr<RenderProgress> render)
    : rows_{rows}, mode_{mode}, render_{render}, monitors_{Lookup<MonitorFuncs>(HostGetGlobal())} {
    if (monitors_) monitor_ = {monitors_->create(), monitors_->destroy};
    if (monitor_) {
        monitors_->setup(monitor_.Get(), Format("%s %s", kTitle, imageName).c_str(), kMonitorFlags, nullptr);
        monitors_->init(monitor_.Get(), rows, nullptr);
    }
    Report(Format("%s : %s", kTitle, imageName).c_str(), ProgressCode::Begin);
    Report("0.0", ProgressCode::Fraction);
}

Progress::~Progress() {
    monitor_.Reset();
    Report("1.0", ProgressCode::Fraction);
    Report("", ProgressCode::End);
}

bool Progress::Advance(int finishedRows) {
    if (finishedRows <= reportedRows_) return true;
    // Takes the earlier count and stores the new one in a single step. Of 200 rows, Advance(50)
    // shows 0 and Advance(100) then shows 25 percent, while the monitor steps by the 50 rows
    // between.
    const int shown = std::exchange(reportedRows_, finishedRows);
    if (mode_ == DenoiseProgressMode::Render) {
        const float fraction = static_cast<float>(shown) / static_cast<float>(rows_);
        return Report(Format("%.4f", fraction).c_str(), ProgressCode::Fraction);
    }
    const std::string percent = std::to_string(std::int64_t{shown} * 100 / rows_);
    return !monitor_ || monitors_->step(monitor_.Get(), finishedRows - shown, percent.c_str()) == 0;
}

}  // namespace satchel::noisefilter
