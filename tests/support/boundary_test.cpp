/*
 * Tests how failures and foreign data are contained: exceptions in callbacks, refused allocations
 * inside nested checkpoints, and saved blocks that the reader does not know or does not read to
 * the end.
 */
#include "standin/core/blocks.h"
#include "standin/core/ledger.h"
#include "support/blocks.h"
#include "support/callback.h"
#include "support/checkpoint.h"
#include "tests/harness/test_host.h"

namespace satchel {
namespace {

using Boundary = standin::HostTest;

void RunOutOfMemory() { throw std::bad_alloc{}; }

TEST_F(Boundary, CallbacksReportAnExceptionAsFailure) {
    const InstanceCallbacks callbacks{.create = Callback<RunOutOfMemory>,
                                      .destroy = RaisingCallback<RunOutOfMemory>,
                                      .copy = Callback<RunOutOfMemory>};
    // Failure depends on the callback: a null instance from create, but a message that is not null
    // from copy. RaisingCallback lets the exception through.
    EXPECT_EQ(callbacks.create(nullptr, nullptr, nullptr), nullptr);
    EXPECT_NE(callbacks.copy(nullptr, nullptr), nullptr);
    EXPECT_THROW(callbacks.destroy(nullptr), std::bad_alloc);
}

TEST_F(Boundary, AFailureLeavesEveryCheckpointAtOnce) {
    int reached = 0;
    // One allocation succeeds and the next, in the inner checkpoint, fails. That leaves the outer
    // one too, so the second increment is not reached.
    standin::AllocationFault().After(1);
    EXPECT_FALSE(InCheckpoint([&] {
        FreeHeap(StdAlloc(8));
        ++reached;
        InCheckpoint([] { StdAlloc(8); });
        ++reached;
    }));
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(InCheckpoint([] { FreeHeap(StdAlloc(8)); }));
}

TEST_F(Boundary, ReadingSkipsUnlistedBlocksAndStopsAtTheEndOfABlock) {
    constexpr BlockIdEntry kKnown{FourCC("KNWN"), "Known"};
    const standin::SaveChannel saved;
    BlockWriter out{saved.State()};
    out.Leaf({FourCC("NEWR"), "Newer"}, 1.5);
    out.Leaf(kKnown, "longer than its field", std::int32_t{7});
    out.Leaf({FourCC("LAST"), "Last"}, std::int32_t{8});

    const standin::LoadChannel loaded{saved.Result().bytes};
    BlockReader in{loaded.State()};
    {
        const auto block = in.Find(BlockTable(kKnown));
        // Room for 6 characters and the terminator. The rest of the string is skipped, or the
        // number after it would be misread.
        EXPECT_EQ(in.ReadString(7), "longer");
        EXPECT_EQ(in.Read<std::int32_t>(), 7);
        EXPECT_EQ(in.Read<std::int32_t>(), std::nullopt);
    }
    EXPECT_FALSE(in.Find(BlockTable(kKnown)));
}

}  // namespace
}  // namespace satchel
