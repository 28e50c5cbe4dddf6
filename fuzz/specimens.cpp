/*
 * Provides a small scene and, for each server under test, a subject that loads stored data into
 * it, evaluates it and saves it again. A subject comes from the table at the end, by way of
 * Create, and keeps a reference to its SpecimenScene, which must therefore outlive it. EditAndSave
 * returns saves that hold more than the defaults, and some subjects also compose data in older
 * layouts by hand. Exists tells whether the server could be had, and must be true before the other
 * methods are called.
 */
#include "fuzz/specimens.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "standin/core/files.h"
#include "standin/core/services.h"
#include "standin/core/stored_data.h"
#include "standin/core/threads.h"
#include "standin/core/topics.h"
#include "standin/drivers/channel_modifier.h"
#include "standin/drivers/displacement.h"
#include "standin/drivers/environment.h"
#include "standin/drivers/instancer.h"
#include "standin/drivers/item_motion.h"
#include "standin/drivers/noise_reduction.h"
#include "standin/drivers/pixel_filter.h"
#include "standin/nodes/node_graph.h"
#include "standin/render/tracer.h"
#include "standin/scene/audio.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "standin/scene/particles.h"

namespace standin {
namespace {

// Lies between the keys that Rising sets at 0 and 1, so animated values are read between their
// ends.
constexpr double kTime = 0.25;

Track Rising(Vec from, Vec to) { return Track::Keyed({{0, from}, {1, to}}); }

std::uint32_t StoredID(const Item& item) { return static_cast<std::uint32_t>(item.id); }

Mesh Ground() {
    Mesh mesh = GridMesh(2, 2, 4, 4);
    // The polygons below name points by number, so they depend on how many points the grid has and
    // on the order of these two. They add a triangle, a five-sided polygon and a two-point curve
    // to the grid's polygons.
    mesh.points.insert(mesh.points.end(), {{3, 1, 0}, {4, 1, 1}});
    mesh.polygons.push_back({.points = {2, 5, 9}, .tags = {{PolygonTag::Surface, "Slope"}}});
    mesh.polygons.push_back({.points = {5, 8, 7, 10, 9}});
    mesh.polygons.push_back({.points = {9, 10}, .type = PolygonType::Curve});
    for (const char* name : {"Swell", "Hills.North", "Hills.South"}) {
        // Each map moves just points 0 and 4, so its readers also meet points without an entry.
        // The dots matter: Mixer addresses "Hills.North" as the morph "North" in the group
        // "Hills".
        mesh.maps.push_back({VertexMapType::Morph, name, {{0, {0, 1, 0}}, {4, {0, 0.5, 0}}}});
    }
    return mesh;
}

/// The subject is a handler, which `Driver` drives as the host does.
template <class Driver>
class HandlerSubject : public Subject {
public:
    bool Exists() const override { return static_cast<bool>(handler); }
    HandlerInstance* AsHandler() override { return &handler; }
    void Load(const Bytes& data) override { handler.Load(data); }
    Bytes Save() const override { return handler.Save().bytes; }

protected:
    // The context is whatever else the driver's constructor takes, such as the id of the item that
    // the server is attached to. Servers that stand alone pass none.
    template <class... Context>
    HandlerSubject(SpecimenScene& home, const char* server, Context... context)
        : scene{home}, handler{server, context...} {}

    SpecimenScene& scene;
    Driver handler;
};

struct Generator : HandlerSubject<Instancer> {
    explicit Generator(SpecimenScene& home) : HandlerSubject{home, "InstanceGenerator", home.ground.id} {
        // A million instances are no fault, but take too long. The generator gives up when the host has no more.
        handler.LimitInstances(600);
    }

    /// A load that runs out of memory raises it, and the host goes on without the data.
    void Load(const Bytes& data) override {
        try {
            handler.Load(data);
        } catch (const std::bad_alloc&) {
        }
    }

    void Evaluate() override {
        // Both modes run on the same instance, so the second evaluation meets whatever state the
        // first has left.
        handler.Evaluate(0, BuildMode::Display);
        handler.Evaluate(kTime, BuildMode::Render);
    }

    std::vector<Bytes> EditAndSave() override {
        std::vector<Bytes> saves;
        for (std::uint32_t distribution = 0; distribution < kDistributionCount; ++distribution) {
            Load(GeneratorData(scene, distribution));
            // The last editor in the list is taken to be the one that this load has made, so
            // nothing that adds an editor may come in between.
            NodeEditor& editor = *NodeEditors().back();
            ParameterIn(editor.group, "TimeOffset").Animate(Rising({}, {1, 1, 1}));
            editor.Connect(editor.Output("Fixed Random"), editor.Input("Weight"));
            editor.Connect(editor.Add("RayCastG").Output("Intersect"), editor.Input("OffsetMax"));
            saves.push_back(Save());
        }
        return saves;
    }

    std::vector<Bytes> OlderSaves() const override {
        // Builds two equal entries, with the item's id and name in a block beside the settings.
        // Version 3, in GeneratorData, has the id within the settings instead. Version 1 has a
        // single IALG block next to the entries, where version 2 has a MALG block in each.
        const auto entries = [this](const Bytes& settings) {
            const Bytes entry = Stored(Block("MITI", StoredID(scene.rock), "Rock"), Block("MITD", settings));
            return Stored(Block("IMSH", entry, entry), Block("IGTY", 6), Block("ICNT", 4));
        };
        const Bytes weight = ParameterBlock("MWGT", 0.5);
        return {Stored(Block("VERS", 1), Block("IGMA", entries(weight), Block("IALG", 1), ParameterBlock("ISMX", 2),
                                               Block("IRMD", 2), Block("ITGT", "Sun"), Block("ISNM", "Slope"))),
                Stored(Block("VERS", 2), Block("IGMA", entries(Stored(weight, Block("MALG", 1)))))};
    }
};

struct RayCast : Subject {
    explicit RayCast(SpecimenScene& home) : scene{home} {}
    // The node lives in the host's editor and not in this object, so it has to be cleared from
    // there.
    ~RayCast() override { ClearGraph(editor); }

    bool Exists() const override { return node != nullptr; }
    HandlerInstance* AsHandler() override { return node->server.get(); }
    void Load(const Bytes& data) override { node->server->Load(data); }
    Bytes Save() const override { return node->server->Save().bytes; }

    /// From the rock, both through the spatial query service and through a renderer's tracer.
    void Evaluate() override {
        node->server->NewTime(kTime);
        const Tracer tracer;
        // The cast gives both elements the same type, without which the list's type could not be
        // deduced.
        for (const TraceContext* trace : {static_cast<const TraceContext*>(nullptr), tracer.Context()}) {
            NodeAccess spot{.trace = trace, .item = scene.rock.id, .surface = this};
            scene.rock.position.At(kTime).Store(spot.worldPosition);
            for (NodeOutput* output : node->outputs) output->Evaluate(spot);
        }
    }

    std::vector<Bytes> EditAndSave() override {
        Load(Block("RCST", 2, 2, StoredID(scene.ground), StoredID(scene.moss)));
        // Has to be saved before the second load, which goes into the same server. In the data
        // above, the second number counts the ids that follow: 2 here, and 1 in Motion.
        const Bytes chosen = Save();
        Load(Stored(Block("RCAU", 0), Block("RCAO", 1), ParameterBlock("RCOG", {0.5, 2, 0.5})));
        node->group->parameters.back()->Animate(Rising({5, 5, 5}, {9, 9, 9}));
        return {chosen, Save()};
    }

    SpecimenScene& scene;
    // Declared before `node`, because members are initialised in this order and the node is made
    // in this editor.
    NodeEditor& editor = AddHostEditor();
    Node* const node = MakeNode(editor, "RayCastG");
};

struct Noise : Subject {
    explicit Noise(SpecimenScene&) {
        PaceThreads(std::numeric_limits<int>::max());
        // Without the service the filter stays empty and Exists returns false. Load, Save and
        // Evaluate use it unchecked.
        if (FindService<QZNoisefilterFuncs>()) filter.emplace().Funcs().recreateService();
    }

    bool Exists() const override { return filter.has_value(); }
    HandlerInstance* AsHandler() override { return nullptr; }
    void Load(const Bytes& data) override { filter->Load(data); }
    Bytes Save() const override { return filter->Save().bytes; }

    void Evaluate() override {
        Picture picture{11, 5};
        float shade = 0;
        // Gives each of the 55 pixels a shade of its own, from 0.01 up to about 0.55. The picture
        // then serves as its own guide for normals and positions.
        for (Pixel& pixel : picture.pixels) pixel = {shade += 0.01F, 0.5F, 1, 1};
        filter->Guide(picture, picture);
        filter->Filter(picture);
    }

    std::vector<Bytes> EditAndSave() override {
        Load(Block("IDHD", Block("IDFS", 2), Block("IDPX", 0.4), Block("SDGM", 1), Block("SDNM", 1)));
        return {Save()};
    }

    std::optional<NoiseReduction> filter;
};

struct Sky : HandlerSubject<Environment> {
    explicit Sky(SpecimenScene& home) : HandlerSubject{home, "ArHosekSunSky"} {}

    void Evaluate() override {
        // Hundreds of stars are no fault, but each takes the host a while.
        const std::string outline = handler.Save().outline;
        // The braces in the saved outline stand in for the number of stars: at 30 the sky is still
        // evaluated, at 31 it is not.
        if (std::ranges::count(outline, '{') > 30) return;
        handler.NewTime(kTime);
        // In radians: far below the horizon, just below it, on it, above it, and just short of the
        // zenith at about 1.571.
        for (const double elevation : {-1.0, -0.01, 0.0, 0.5, 1.5}) handler.Radiance(DirectionAt(1, elevation));
    }

    std::vector<Bytes> EditAndSave() override {
        const Bytes free = Block("STAR", Block("NAME", "Free"), ParameterBlock("AZIM", 1), ParameterBlock("ELEV", 0.5));
        const Bytes linked = Block("STAR", Block("ITEM", StoredID(scene.sun)), ParameterBlock("TEMP", 3000));
        Load(Block("ROOT", ParameterBlock("TURB", 4), free));
        // Saved before the next load, so that one result holds a star with angles of its own and
        // the other a star tied to the scene's light.
        const Bytes withFree = Save();
        Load(Block("ROOT", ParameterBlock("TINT", {1, 0.5, 0.25}), linked));
        return {withFree, Save()};
    }
};

struct Mixer : HandlerSubject<Displacement> {
    explicit Mixer(SpecimenScene& home) : HandlerSubject{home, "QZ_MorphMixer", home.ground.id} {}

    void Evaluate() override { handler.Deform(scene.ground.id, kTime); }

    std::vector<Bytes> EditAndSave() override {
        // The leading 3 counts the pairs of name and number after it, and must change with them.
        const Bytes groups = Stored(3, "Ground", -1, "Hills", 0, "Steep", 1);
        Load(Stored("NEW", -2.0F, 3.0F, 8, groups, 1, "North", "Hills.North", 2, 0));
        // "Swell" is not named in the loaded data. Its envelope gets a key here, so that the save
        // holds an edited one too.
        FindGroup({"Ground", "MorphGroup"})->FindEnvelope("Swell")->SetKey(1, 0.5);
        return {Save()};
    }

    std::vector<Bytes> OlderSaves() const override {
        // This layout marks its blocks with the number 10 and not with four letters, so the ID is
        // spelled out with its zero bytes.
        const auto block = [](const auto&... parts) { return Block("\0\0\0\x0a", parts...); };
        const SaveChannel keys;
        Envelope* const swell = FindGroup({"Ground", "MorphGroup"})->FindEnvelope("Swell");
        // The host's own envelope service writes the keys, which keeps them in its format. They
        // are saved once, and both groups below carry the same copy.
        FindService<EnvelopeFuncs>()->save(swell, &keys.State());
        const auto group = [&](const char* name, const char* morph) {
            return Stored(block(1, name), block(morph, 0.0F, keys.Result().bytes));
        };
        // The 2 counts the groups. "Swell" has no dot in its name and goes under "Miscellaneous",
        // while "Hills.North" is split at the dot into group and morph.
        return {Stored("Ground", 0, 2, group("Miscellaneous", "Swell"), group("Hills", "North"))};
    }
};

struct Motion : HandlerSubject<ItemMotion> {
    explicit Motion(SpecimenScene& home) : HandlerSubject{home, "NodalMotion", home.rock.id} {}

    void Evaluate() override { handler.Evaluate(kTime); }

    std::vector<Bytes> EditAndSave() override {
        Load(Block("NMMA", Block("NAIK", 1)));
        // Taken straight after the load, while the motion's editor is still the last one.
        NodeEditor& editor = *NodeEditors().back();
        const Node& ray = editor.Add("RayCastG");
        ray.server->Load(Block("RCST", 2, 1, StoredID(scene.ground)));
        const Node& sum = editor.Add("Add");
        editor.Connect(editor.Output("World Position"), ray.Input("Ray Origin"));
        editor.Connect(ray.Output("Intersect"), sum.Input("A"));
        // Lifts the result by half a unit: a ray that meets the ground at height 2 puts the rock
        // at 2.5.
        editor.Connect(editor.AddConstant({0, 0.5, 0}), sum.Input("B"));
        editor.Connect(sum.Output("Result"), editor.Input("Position"));
        return {Save()};
    }
};

struct Tonemap : HandlerSubject<PixelFilter> {
    explicit Tonemap(SpecimenScene& home) : HandlerSubject{home, "Tonemap"} {}

    void Evaluate() override {
        handler.NewTime(kTime);
        // Black, a middle grey and a value far beyond the displayable range, to cover both ends of
        // the curve.
        for (const float grey : {0.0F, 0.5F, 1e6F}) handler.Apply({grey, grey, grey, 1});
    }

    std::vector<Bytes> EditAndSave() override {
        ParameterIn(FindGroup({"Tonemap"}), "MaxLuminance").Animate(Rising({2, 2, 2}, {8, 8, 8}));
        return {Save()};
    }
};

struct Audio : HandlerSubject<ChannelModifier> {
    explicit Audio(SpecimenScene& home) : HandlerSubject{home, "QZ_AudioChannel"} {
        // The file lies in the scene's content folder, which lets EditAndSave name it without a
        // path. The base class has created the server by now, so the sound has to be there for a
        // load but not for the creation.
        WriteSound(scene.content / "hum.wav", 2000, std::vector<std::int16_t>(1000, 8000));
    }

    void Evaluate() override {
        // Covers a time before the start, the start itself, and one far beyond the end of a sound
        // of a thousand samples.
        for (const double time : {-1.0, 0.0, kTime, 0.5, 1e9}) handler.Apply(time);
    }

    std::vector<Bytes> EditAndSave() override {
        Load(Stored(1.0F, 2.0F, 0.0F, 0.125F, 1, 0, "hum.wav", 40.0F));
        return {Save()};
    }
};

template <class Kind>
std::unique_ptr<Subject> Create(SpecimenScene& scene) {
    // Gives the constructors a common function type that the table can hold. A new kind thus needs
    // a constructor that takes just the scene, even if it ignores it, as Noise does.
    return std::make_unique<Kind>(scene);
}

constexpr Specimen kSpecimens[] = {
    {"instancer", Create<Generator>}, {"raycast", Create<RayCast>},    {"noisefilter", Create<Noise>},
    {"physicalsky", Create<Sky>},     {"morphmixer", Create<Mixer>},   {"nodalmotion", Create<Motion>},
    {"tonemap", Create<Tonemap>},     {"audiochannel", Create<Audio>},
};

}  // namespace

SpecimenScene::SpecimenScene() : SpecimenScene{Ground()} {}

SpecimenScene::SpecimenScene(Mesh groundMesh)
    : ground{AddObject("Ground", std::move(groundMesh))},
      rock{AddObject("Rock", CubeMesh(1))},
      moss{AddObject("Moss", GridMesh(1, 1, 1, 1))},
      sun{AddItem(ItemType::Light, "Sun")},
      camera{AddItem(ItemType::Camera, "Camera")} {
    // Appending an empty name ends the path with a separator, which marks it as a folder.
    SetContentDirectory(content / "");
    ground.position = Rising({}, {1, 0, 0});
    // Entry n of each list belongs to particle n, so the three lists must be equally long. Here
    // there are two particles, of sizes 1 and 2.
    AddParticles(ground.id, {{ParticleData::WorldPosition, {{0, 1, 0}, {1, 2, 0}}},
                             {ParticleData::Rotation, {{}, {1, 0, 0}}},
                             {ParticleData::Size, {{1}, {2}}}});
    rock.position = {0.5, 3, 0.5};
    moss.parent = rock.id;
    // Relative to its parent: with the rock at height 3, the moss stands at height 4.
    moss.position = {0, 1, 0};
    sun.lightType = LightType::Distant;
    sun.rotation = {1, 0.5, 0};
    camera.blurMode = BlurMode::Sampled;
    camera.blurLength = 0.02;
}

// Runs before the members are destroyed, so whoever hears the event can still use the scene.
SpecimenScene::~SpecimenScene() { SendMasterEvent(MasterEventTeardown); }

std::span<const Specimen> Specimens() { return kSpecimens; }

const Specimen& SpecimenNamed(std::string_view name) {
    // The result refers into a constant table and stays valid for the whole run. An unknown name
    // throws, so callers need no check.
    const Specimen* const found = std::ranges::find(kSpecimens, name, &Specimen::name);
    if (found == std::end(kSpecimens)) throw std::out_of_range{"No specimen " + std::string{name}};
    return *found;
}

Bytes GeneratorData(const SpecimenScene& scene, std::uint32_t distribution) {
    // Polygons align to their edges, the others to normals, rims or paths.
    const int alignment = distribution == kPolygonDistribution ? 2 : 1;
    const Bytes aimed = Stored(Block("MRMD", 2), Block("MTGT", "Sun"), Block("MTGM", 1));
    // Odd distributions get the blocks that aim at "Sun", even ones do not: 0 goes without, 1 has
    // them. Going through the distributions thus covers both forms.
    const Bytes rock = Block("MITD", Block("MLID", StoredID(scene.rock)), Block("MHIE", true), Block("MALG", alignment),
                             Block("MUNS", 1), ParameterBlock("MSMX", 2), distribution % 2 == 0 ? Bytes{} : aimed);
    const Bytes counts = Stored(Block("ICNT", 6), Block("IBXC", 2), Block("IBYC", 1), Block("IBZC", 2));
    // These settings are stored whichever distribution is chosen. "Slope" is the surface of the
    // triangle that Ground() adds, so the two names must match.
    const Bytes scatter =
        Stored(Block("ISTY", 1), Block("IRLX", 2), Block("ISNT", 2), Block("ISNM", "Default", "Slope"));
    return Stored(Block("VERS", 3), Block("IGMA", Block("IMSH", rock), Block("IGRP", "Rocks"),
                                          Block("IGTY", distribution), counts, scatter, Block("IMBS", 2)));
}

}  // namespace standin
