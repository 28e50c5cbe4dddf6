/*
 * Sets up a host with two objects and one generator, feeds the generator block data and returns
 * the instances it makes. Build loads a single entry and evaluates at once, while Load and
 * Evaluate do the two steps apart, so that a test can change the scene or the model in between.
 * The matchers compare lists of vectors in order, so they also pin the order of the instances.
 */
#pragma once

#include "standin/drivers/instancer.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "tests/harness/test_host.h"
#include "tests/instancer/generator_data.h"

namespace standin {

/// A generator on "Ground", a square of side 2 in four quads, and "Rock" for it to instance.
class GeneratorScene {
public:
    explicit GeneratorScene(HostOptions options = {}) : host{std::move(options)} {}

    void Load(GeneratorType type, const Bytes& settings, const Bytes& entries) {
        generator.Load(GeneratorData(type, settings, entries));
    }
    /// With one entry, for the rock.
    std::vector<Instance> Build(GeneratorType type, const Bytes& settings = {}, const Bytes& entrySettings = {}) {
        Load(type, settings, Entry(rock.id, entrySettings));
        return Evaluate();
    }
    std::vector<Instance> Evaluate(double time = 0, BuildMode mode = BuildMode::Display) {
        generator.Evaluate(time, mode);
        return generator.Instances();
    }

    // The number is that of the first generator on the ground; a second one there gets (2).
    static EnvGroup* Group() { return FindGroup({"Ground", "InstanceGenerator (1)"}); }
    /// The first group is that of the default entry.
    static EnvGroup* EntryGroup(int index = 0) { return Group()->groups.at(index + 1); }

    // The order of these members counts: objects can be added only once the host exists, and the
    // generator needs the ground's ID. Destruction runs the other way, so the generator goes
    // before its host.
    TestHost host;
    Item& ground = AddObject("Ground", GridMesh(2, 2, 2, 2));
    Item& rock = AddObject("Rock", CubeMesh(1));
    Instancer generator{"InstanceGenerator", ground.id};
};

class GeneratorTest : public testing::Test, public GeneratorScene {};

inline std::vector<Vec> Positions(const std::vector<Instance>& instances) {
    std::vector<Vec> positions;
    for (const Instance& instance : instances) positions.push_back(instance.samples.at(0).position);
    return positions;
}

inline auto AreNear(const std::vector<Vec>& vectors) {
    std::vector<testing::Matcher<Vec>> matchers;
    for (const Vec vector : vectors) matchers.emplace_back(IsNear(vector));
    return testing::ElementsAreArray(matchers);
}

inline auto AreAxes(const Matrix& axes) { return AreNear({axes.begin(), axes.end()}); }

}  // namespace standin
