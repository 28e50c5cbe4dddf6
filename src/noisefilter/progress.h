#pragma once

#include "host/progress.h"
#include "support/owned.h"
#include "support/services.h"

namespace satchel::noisefilter {

/// Where the user follows a run, and can cancel it. The other display only shows its beginning and its end.
enum class DenoiseProgressMode { Monitor = 0, Render = 1 };

/// The progress of one run, shown for as long as this lives.
class Progress {
public:
    /// `render` may be null.
    Progress(const char* imageName, int rows, DenoiseProgressMode mode, ServicePtr<RenderProgress> render);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();

    /// Answers whether to go on. The figure shown is that of the call before.
    bool Advance(int finishedRows);

private:
    bool Report(const char* text, ProgressCode code) const { return !render_ || render_(text, code) == 0; }

    int rows_;
    int reportedRows_ = 0;
    DenoiseProgressMode mode_;
    ServicePtr<RenderProgress> render_;
    const MonitorFuncs* monitors_;
    Owned<ProgressMonitor> monitor_;
};

}  // namespace satchel::noisefilter
