/*
 * Publishes a count of viewports and a lookup of their flags, which `SetViewports` replaces
 * together so that indexes below the count stay valid.
 */
#include "standin/ui/viewports.h"

#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"

namespace standin {
namespace {

// Declared early because `Viewports` needs its address, while its body needs `viewports`.
std::uint32_t Flags(std::int32_t viewport);

struct Viewports {
    std::vector<std::uint32_t> flags;
    ViewportInfo info{0, Flags};
};

PerHost<Viewports> viewports;

std::uint32_t Flags(std::int32_t viewport) { return viewports->flags.at(viewport); }

const Offer viewportInfo{ViewportInfo::kName, Needs::Interface, [] { return &viewports->info; }};

}  // namespace

void SetViewports(std::vector<std::uint32_t> flags) {
    // Counted before the move empties the argument.
    viewports->info.count = CountOf(flags);
    viewports->flags = std::move(flags);
}

}  // namespace standin
