#pragma once

#include "standin/core/host.h"
#include "standin/core/platform.h"

namespace standin {

/// A host with the built module loaded and started.
class BenchHost : public Host {
public:
    explicit BenchHost(int threads) : Host{{.threads = threads}} {
        LoadModule(BesideProgram(SATCHEL_MODULE));
        StartModule();
    }
};

}  // namespace standin
