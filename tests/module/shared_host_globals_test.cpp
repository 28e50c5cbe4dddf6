/*
 * Gives AcquireSharedHostGlobals a lookup function that answers every name, then checks for four
 * kinds of host which services are set and how many lookups were made. The lookup function takes
 * no context, so it shares two variables with the test, and both must be set before each
 * acquisition.
 */
#include "module/shared_host_globals.h"

#include "tests/harness/test_host.h"

namespace satchel {
namespace {

HostKind kind;
int lookups;

void* OfferEverything(const char* name, UseMode) {
    ++lookups;
    // The system ID is no pointer but the kind with its three lowest bits set, from which KindOf
    // must still give the kind.
    return name == std::string_view{kSystemID} ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(kind) | 7)
                                               : &lookups;
}

TEST(SharedHostGlobals, AsksEachHostKindForWhatItCanHave) {
    const struct {
        HostKind kind;
        bool scene, panels, general;
        int lookups;
    } cases[] = {{HostKind::Stage, true, true, true, 1 + 14 + 9 + 29},
                 {HostKind::Modelling, false, true, true, 1 + 7 + 29},
                 {HostKind::RenderNode, true, false, true, 1 + 14 + 29},
                 {HostKind::Catalogue, false, false, false, 1}};
    for (const auto& expected : cases) {
        kind = expected.kind;
        lookups = 0;
        AcquireSharedHostGlobals(OfferEverything);

        const SharedHostGlobals& shared = SharedServices();
        const auto present = [](auto... services) { return std::vector<bool>{services != nullptr...}; };
        EXPECT_THAT(present(shared.scene, shared.items, shared.cameras), testing::Each(expected.scene));
        EXPECT_THAT(present(shared.forms, shared.panels), testing::Each(expected.panels));
        EXPECT_THAT(present(shared.instanceUpdate, shared.messages, shared.envelopes, shared.ring, shared.parameters,
                            shared.images),
                    testing::Each(expected.general));
        // A row without the scene still has to report its kind.
        EXPECT_EQ(KindOf(shared.systemID), kind);
        EXPECT_EQ(lookups, expected.lookups);
    }
}

}  // namespace
}  // namespace satchel
