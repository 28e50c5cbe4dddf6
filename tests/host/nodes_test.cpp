/*
 * Runs a custom node server inside node graphs: Clock is registered through callbacks, MakeSum
 * wires it into an addition, and Result and Save read a graph back as a value and as bytes. A
 * graph needs NewTime before its evaluation, since that is where Clock works out its output. The
 * text conversion at the end needs no host.
 */
#include "standin/nodes/nodes.h"

#include <cstring>

#include "host/text_encoding.h"
#include "standin/core/services.h"
#include "standin/core/threads.h"
#include "support/callback.h"
#include "support/node_graph.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using satchel::Callback;
using satchel::NodeGraph;

/// A node server whose output is the time multiplied by a stored rate.
struct Clock {
    static Clock* Create(void*, Node* node) {
        // Pairs the output with the function that destroys it, so that Owned can release it when
        // Destroy deletes the Clock.
        return new Clock{{Outputs().create(node, NodeType::Scalar, "Time"), Outputs().destroy}};
    }
    static void Destroy(Clock* clock) { delete clock; }
    static const NodeOutputFuncs& Outputs() { return *FindService<NodeOutputFuncs>(); }

    static ActivateResult Activate(std::int32_t, HostGlobalFunc, NodeHandler* record) {
        *record->handler.instance = {nullptr,
                                     Callback<Create>,
                                     Callback<Destroy>,
                                     Callback<&Clock::Copy>,
                                     Callback<&Clock::Load>,
                                     Callback<&Clock::Save>};
        record->handler.item->useItems = Callback<&Clock::UseItems>;
        record->render->newTime = Callback<&Clock::NewTime>;
        record->evaluate = Callback<&Clock::Evaluate>;
        return ActivateResult::Ready;
    }

    void Copy(const Clock* from) { rate = from->rate; }
    void Load(const HostLoadState* in) { in->readDouble(in->self, &rate, 1); }
    void Save(const HostSaveState* out) const { out->writeDouble(out->self, &rate, 1); }
    const QZItemID* UseItems() const { return items; }
    // The product is stored here so that Evaluate only reads. That lets many threads evaluate one
    // graph at once, as long as none of them changes the time meanwhile.
    void NewTime(std::int32_t, double time) { shown = time * rate; }
    void Evaluate(const NodeAccess*, NodeOutput*, NodeValue* value) const { Outputs().setValue(value, &shown); }

    satchel::Owned<NodeOutput> output;
    double rate = 1;
    double shown = 0;
    QZItemID items[2]{7, 0};
};

class Nodes : public HostTest {
protected:
    // The base class has built its host by the time this body runs, so the node type is registered
    // with a started host.
    Nodes() { HostAddBuiltIn(NodeHandler::kClass, "Clock", nullptr, Callback<Clock::Activate>); }

    static NodeGraph MakeGraph() {
        NodeGraph graph{*FindService<NodeEditorFuncs>(), {.name = "Test", .context = ""}};
        graph.AddInput(NodeType::Vector, "Result");
        return graph;
    }

    /// (1, 2, 3) plus ten times the time.
    static NodeGraph MakeSum() {
        NodeGraph graph = MakeGraph();
        NodeEditor& editor = *graph.Get();
        const Node& clock = editor.Add("Clock");
        // Differs from the default rate of 1, so that a rate lost in saving, loading or copying
        // shows: time 2 would then give (3, 4, 5) instead of (21, 22, 23).
        static_cast<Clock*>(clock.server->Get())->rate = 10;
        const Node& sum = editor.Add("Add");
        editor.Connect(editor.AddConstant({1, 2, 3}), sum.Input("A"));
        editor.Connect(clock.Output("Time"), sum.Input("B"));
        editor.Connect(sum.Output("Result"), editor.Input("Result"));
        return graph;
    }

    static Vec Result(const NodeGraph& graph) {
        const NodeAccess access{};
        // No expected sum contains -1, so a value that evaluation left untouched can be told from
        // a computed one.
        double value[3]{-1, -1, -1};
        FindService<NodeInputFuncs>()->evaluate(&graph.Get()->Input("Result"), &access, value);
        return Vec::From(value);
    }

    static Bytes Save(const NodeGraph& graph) {
        const SaveChannel channel;
        graph.Save(channel.State());
        return channel.Result().bytes;
    }
};

TEST_F(Nodes, EvaluateOnManyThreadsAndSurviveSaveLoadAndCopy) {
    NodeGraph original = MakeSum();
    NodeGraph loaded = MakeGraph();
    NodeGraph copied = MakeGraph();
    EXPECT_EQ(Result(loaded), (Vec{-1, -1, -1})) << "an unconnected input leaves the value alone";
    loaded.Load(LoadChannel{Save(original)}.State());
    copied.CopyFrom(original);

    for (NodeGraph* graph : {&original, &loaded, &copied}) {
        // Clock now holds 2 * 10 = 20, which the addition adds to x, y and z of (1, 2, 3).
        graph->NewTime(60, 2);
        ParallelFor(16, [&](int) { EXPECT_EQ(Result(*graph), (Vec{21, 22, 23})); });
        EXPECT_EQ(Save(*graph), Save(original));
        EXPECT_EQ(graph->UsedItems()[0], 7U);
    }

    // Without its source, input B counts as zero and the constant remains.
    original.Get()->Remove(original.Get()->Find("Clock"));
    EXPECT_EQ(Result(original), (Vec{1, 2, 3}));
}

TEST_F(Nodes, RefuseCyclesAndGraphsThatDoubleTheirWorkWithEveryNode) {
    NodeEditor& editor = AddHostEditor();
    const Node& first = editor.Add("Add");
    const Node* last = &first;
    int links = 0;
    for (int i = 0; i < 20; ++i) {
        const Node& next = editor.Add("Add");
        // Both inputs of a node take the result of the node before, so plain recursion would
        // evaluate the first node 2^20 times. Of the 40 links at least one must be refused.
        for (NodeInput* input : next.inputs) links += editor.Connect(last->Output("Result"), *input);
        last = &next;
    }
    EXPECT_LT(links, 40);
    // The first node already feeds this later one, so the link would close a loop.
    EXPECT_FALSE(editor.Connect(editor.nodes[2]->Output("Result"), first.Input("A")));
}

TEST_F(Nodes, LoadDamagedGraphsSafely) {
    const Bytes whole = Save(MakeSum());
    NodeGraph graph = MakeGraph();
    for (std::size_t place = 0; place < whole.size(); ++place) {
        // Puts three values in turn at each place of the saved bytes. Nothing is expected of the
        // results; the test passes if loading and evaluating neither crash nor break a host rule.
        // The same graph is used throughout, so each load also meets what the previous one left.
        for (const std::uint8_t byte : Bytes{0, 2, 0xFF}) {
            Bytes damaged = whole;
            damaged[place] = byte;
            graph.Load(LoadChannel{damaged}.State());
            Result(graph);
        }
    }
}

TEST(TextEncoding, ConvertsLegacyTextsOnlyAndCutsBetweenCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"caf\xE9", "caf\xC3\xA9"}, {"caf\xC3\xA9", "caf\xC3\xA9"}, {"\xE9\xE9\xE9", "\xC3\xA9\xC3\xA9"}};
    for (const auto& [stored, native] : cases) {
        // The zeroed array supplies the terminator that memcpy leaves out. Six bytes just hold the
        // converted "caf\xE9", while three converted characters would need seven with the
        // terminator, so the third is dropped whole.
        char text[6]{};
        std::memcpy(text, stored, std::strlen(stored));
        QuillMakeNativeEncoding(text, sizeof text, QuillLegacyQZSDKTextEncoding());
        EXPECT_STREQ(text, native);
    }
}

}  // namespace
}  // namespace standin
