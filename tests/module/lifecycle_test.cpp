/*
 * Steps the module through loading, starting, stopping and unloading and judges each step by the
 * host's registration log. Reading the log empties it, so each reading shows what happened since
 * the one before, and repeated starts or stops must leave it empty. The last test activates
 * ResetConfig and looks in the same log for its effect.
 */
#include "standin/core/platform.h"
#include "standin/core/servers.h"
#include "standin/drivers/pixel_filter.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Lifecycle, StartsOnceAndStopsOnce) {
    Host host;
    host.LoadModule(ModuleFile());
    host.StopModule();
    EXPECT_THAT(TakeRegistrationLog(), IsEmpty());

    host.StartModule();
    const auto startup = TakeRegistrationLog();
    host.StartModule();
    EXPECT_THAT(TakeRegistrationLog(), IsEmpty());

    host.StopModule();
    EXPECT_THAT(TakeRegistrationLog(), testing::Contains("remove PixelFilterHandler Tonemap"));
    host.StopModule();
    EXPECT_THAT(TakeRegistrationLog(), IsEmpty());

    host.StartModule();
    EXPECT_EQ(TakeRegistrationLog(), startup);
    EXPECT_THAT(host.Close(), IsEmpty());
}

TEST(Lifecycle, ReallyUnloadsAndLeaksNothingTwiceOver) {
    Host host;
    for (int round = 0; round < 2; ++round) {
        host.LoadModule(ModuleFile());
        host.StartModule();
        // The filter is a temporary and gone at the end of the statement, so it holds nothing of
        // the module's when that is unloaded.
        EXPECT_TRUE(PixelFilter{"Tonemap"}.Interface());
        EXPECT_TRUE(IsLibraryLoaded(ModuleFile()));
        host.UnloadModule();
        EXPECT_FALSE(IsLibraryLoaded(ModuleFile()));
    }
    EXPECT_THAT(host.Close(), IsEmpty());
}

TEST(ResetConfig, HandsOnlyTheServedVersionToTheHost) {
    const TestHost host;
    TakeRegistrationLog();
    // Each class is asked for the version that the other one serves: 6 belongs to StageGeneric and
    // 3 to CommandSequence.
    EXPECT_EQ(Activate("StageGeneric", "ResetConfig", 3, nullptr), ActivateResult::WrongVersion);
    EXPECT_EQ(Activate("CommandSequence", "ResetConfig", 6, nullptr), ActivateResult::WrongVersion);
    EXPECT_THAT(TakeRegistrationLog(), IsEmpty());

    EXPECT_EQ(Activate("StageGeneric", "ResetConfig", 6, nullptr), ActivateResult::Ready);
    EXPECT_EQ(Activate("CommandSequence", "ResetConfig", 3, nullptr), ActivateResult::Ready);
    EXPECT_THAT(TakeRegistrationLog(), ElementsAre("reset configuration", "reset configuration"));
}

}  // namespace
}  // namespace standin
