/*
 * Breaks the host's rules on purpose, one rule per case, and compares what Close() reports. Each
 * case gets a fresh Host, so neither objects nor reports carry over to the next. The helpers above
 * the test misbehave in ways that take more than one call.
 */
#include <functional>

#include "host/memory.h"
#include "host/threads.h"
#include "standin/core/blocks.h"
#include "standin/core/services.h"
#include "standin/mesh/mesh.h"
#include "standin/render/tracer.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "standin/ui/forms.h"
#include "standin/ui/windows.h"
#include "support/form.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

// Looks the service up on each call and keeps no pointer, because the host changes from case to
// case.
const EnvelopeFuncs& Envelopes() { return *FindService<EnvelopeFuncs>(); }
const VParmFuncs& Parameters() { return *FindService<VParmFuncs>(); }
// As a case of its own, this leaks: std::function<void()> discards the returned pointer, and
// nobody destroys the parameter.
VParm* NewParameter() { return Parameters().create(VParmType::Float, VParmTexture::None); }

VParm* ReleasedParameter() {
    VParm* const parameter = NewParameter();
    Parameters().destroy(parameter);
    return parameter;
}

void DestroyGroupFirst() {
    EnvGroup* const group = Envelopes().createGroup(nullptr, "Early");
    VParm* const parameter = NewParameter();
    Parameters().setup(parameter, "Late", group, nullptr, nullptr, "", nullptr);
    Envelopes().destroyGroup(group);
    // Destroys the parameter after all, so that the wrong order is the one thing to report and no
    // leak joins it.
    Parameters().destroy(parameter);
}

void LeaveBlockOpen() {
    const SaveChannel channel;
    const BlockIdEntry entry{FourCC("OPEN"), "Open"};
    // There is no matching end of the block before the channel goes out of scope.
    channel.State().beginBlock(channel.State().self, &entry, BlockKind::Nested);
}

void ReleaseRayTwice() {
    const Tracer tracer;
    const TraceContext& context = *tracer.Context();
    TracerRay* const ray = context.funcs->makeRay(context.data, nullptr, nullptr, nullptr);
    context.funcs->releaseRay(ray);
    context.funcs->releaseRay(ray);
}

void LabelNothing() { satchel::Form::Dialog(FindService<FormFuncs>(), {}, satchel::Hints{}.Label(7, "Nothing")); }

TEST(Strictness, ReportsEveryBrokenRule) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {NewParameter, "leaked parameter: 1"},
        {[] { Parameters().destroy(ReleasedParameter()); }, "double release of a parameter"},
        {[] { Parameters().state(ReleasedParameter()); }, "use after release of a parameter"},
        {DestroyGroupFirst, "group Early was destroyed before its parameters"},
        {ReleaseRayTwice, "double release of a ray"},
        {[] { OnNextQuestion(true); }, "the user waited in vain for a question"},
        {LeaveBlockOpen, "a block was not ended"},
        {LabelNothing, "a hint names 7, which the form lacks"},
        {[] { StdAlloc(8); }, "leaked memory block: 1"},
        {[] { MTGroupCreate(2); }, "leaked thread group: 1"},
        {[] { attachComRing("news", nullptr, nullptr); }, "leaked subscription to news"},
        {[] { FindService<ObjectInfo>()->meshInfo(AddObject("Cube", CubeMesh(1)).id, MeshStage::Frozen); },
         "leaked mesh info: 1"},
    };
    for (const auto& [misbehave, report] : cases) {
        // A plain Host, not a TestHost, whose destructor would turn reports into failures. It also
        // loads no module, so the counts in the reports come from the case alone.
        Host host;
        misbehave();
        // ElementsAre with one element demands exactly this report: a missing one fails the test,
        // and so does a second one.
        EXPECT_THAT(host.Close(), testing::ElementsAre(report));
    }
}

}  // namespace
}  // namespace standin
