/*
 * Builds the list of fuzz targets, each with a name, a source of seeds and a function that runs
 * one input. Stored data is loaded into a new subject, whose save must then load and save alike.
 * Morph files go to disk and in through the mixer's options panel. Mesh targets decode the bytes
 * into a shape, make it the ground, and cast rays at it or scatter on it, before and after a
 * deformation. Every run makes its own scene, so nothing in a scene carries over between inputs.
 */
#include "fuzz/targets.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "fuzz/specimens.h"
#include "host/spatial_query.h"
#include "standin/core/platform.h"
#include "standin/core/services.h"
#include "standin/core/stored_data.h"
#include "standin/core/topics.h"
#include "standin/drivers/masters.h"
#include "standin/ui/file_request.h"
#include "standin/ui/panels.h"

namespace standin {
namespace {

/// Whatever a subject has taken in, it must be able to work with and to save.
Bytes UseAndSave(Subject& subject) {
    subject.Evaluate();
    AnnounceScene();
    if (const HandlerInstance* const handler = subject.AsHandler()) {
        // The results are dropped. What counts is that both calls cope with the loaded state.
        handler->Describe();
        handler->UsedItems();
    }
    return subject.Save();
}

void ExpectSame(const Bytes& first, const Bytes& second) {
    if (first == second) return;
    // Both files are written before the report, so that they are there when the message points to
    // them.
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    WriteBytes(folder / "satchel-first-save", first);
    WriteBytes(folder / "satchel-second-save", second);
    Violation("what was saved and loaded saves differently; both saves are in " + PathToHost(folder));
}

// Both functions hold the specimen by reference, and the target's name points to its text, so the
// specimen must outlive the target.
FuzzTarget SceneData(const Specimen& specimen) {
    const auto seeds = [&specimen] {
        SpecimenScene scene;
        const auto subject = specimen.create(scene);
        std::vector<Bytes> saves = subject->EditAndSave();
        for (const Bytes& older : subject->OlderSaves()) saves.push_back(older);
        return saves;
    };
    const auto run = [&specimen](const Bytes& input) {
        SpecimenScene scene;
        auto subject = specimen.create(scene);
        subject->Load(input);
        // This save is not compared with the input, which may be any bytes. Only from here on must
        // the data be stable: if the input saves as A, then loading A must save A.
        const Bytes saved = UseAndSave(*subject);
        // Destroyed before the next is made. The assignment alone would create the second subject
        // while the first still lived in the scene.
        subject.reset();

        subject = specimen.create(scene);
        subject->Load(saved);
        ExpectSame(saved, subject->Save());
    };
    return {specimen.name, seeds, run};
}

/// `content` is how the morph mixer's options name what the file holds.
FuzzTarget MorphFile(std::string_view name, const std::string& content) {
    const Specimen& specimen = SpecimenNamed("morphmixer");
    // Copies `content`, as the targets run long after the caller's string is gone.
    const auto choose = [content](Subject& mixer, const char* verb, const std::string& file) {
        mixer.AsHandler()->OpenOptions();
        // The answer must be in place before the choice that asks for a file. With "Save" and
        // "Grouping Data", the entry chosen is "Save Grouping Data" after four spaces.
        OnNextFileRequest(file);
        OpenedPanel().Control("CustomPopupControl").Choose(std::string{"    "} + verb + ' ' + content);
    };
    const auto seeds = [&specimen, choose] {
        SpecimenScene scene;
        const auto mixer = specimen.create(scene);
        // Called for its edits alone, so that the file is written from a mixer that is away from
        // its defaults.
        mixer->EditAndSave();
        choose(*mixer, "Save", scene.content / "file.txt");
        return std::vector<Bytes>{ReadBytes(PathFromHost(scene.content / "file.txt")).value()};
    };
    const auto run = [&specimen, choose](const Bytes& input) {
        SpecimenScene scene;
        const auto mixer = specimen.create(scene);
        WriteBytes(PathFromHost(scene.content / "file.txt"), input);
        choose(*mixer, "Load", scene.content / "file.txt");
        OpenedPanel().Control("TreeControl").TreeRows();
        UseAndSave(*mixer);
    };
    return {name, seeds, run};
}

/// Takes values from the front of the input. A value that is cut short is not read.
class ValueReader {
public:
    explicit ValueReader(const Bytes& input) : input_{input} {}

    // `read_` never passes the size, so the subtraction cannot wrap. With 6 bytes, one float takes
    // 4 and a second fails, but the 2 left can still be read as smaller values. The copy avoids
    // reading a misaligned value in place.
    template <class Value>
    bool Read(Value& value) {
        if (input_.size() - read_ < sizeof value) return false;
        std::memcpy(&value, &input_[read_], sizeof value);
        read_ += sizeof value;
        return true;
    }

    template <class Value>
    std::optional<Value> Read() {
        Value value{};
        return Read(value) ? std::optional{value} : std::nullopt;
    }

private:
    // The input must outlive the reader.
    const Bytes& input_;
    std::size_t read_ = 0;
};

/// An object of any shape in any place. As bytes, it is the pose in floats, a 32-bit count and that many points,
/// and then polygons up to the end, each a byte for its count and one for each corner.
struct Shape {
    // Any input gives a shape: numbers that are missing become 0, while NaN and infinity pass
    // through as they are.
    static Shape From(const Bytes& input) {
        ValueReader in{input};
        const auto number = [&] { return in.Read<float>().value_or(0); };
        // Braces fix the order of evaluation, so x, y and z are read in turn.
        const auto vector = [&] { return Vec{number(), number(), number()}; };

        Shape shape{{vector(), vector(), vector()}, {}};
        auto& points = shape.mesh.points;
        // At most 255 points, so that a corner's single byte can reach each of them. A count of
        // 300 gives 44 points, and 256 gives none.
        points.resize(in.Read<std::uint32_t>().value_or(0) % 256);
        std::ranges::generate(points, vector);
        // Without points no polygon is read, as the remainder below would divide by 0. With 5
        // points, a corner byte of 7 means point 2. A polygon may have no corners, repeat one, or
        // end early with the input.
        for (std::uint8_t count = 0, corner = 0; !points.empty() && in.Read(count);) {
            auto& corners = shape.mesh.polygons.emplace_back().points;
            while (corners.size() < count && in.Read(corner))
                corners.push_back(static_cast<int>(corner % points.size()));
        }
        return shape;
    }

    // The inverse of `From` for up to 255 points and 255 corners to a polygon; larger counts lose
    // their upper part. The notched shape below takes 36 + 4 + 72 + 15 = 127 bytes.
    Bytes ToBytes() const {
        const auto stored = [](Vec v) { return Stored(std::array{float(v.x), float(v.y), float(v.z)}); };
        Bytes bytes = Stored(stored(pose.position), stored(pose.rotation), stored(pose.scaling),
                             static_cast<std::uint32_t>(mesh.points.size()));
        for (const Vec point : mesh.points) bytes = Stored(bytes, stored(point));
        for (const MeshPolygon& polygon : mesh.polygons) {
            bytes.push_back(static_cast<std::uint8_t>(polygon.points.size()));
            for (const int corner : polygon.points) bytes.push_back(static_cast<std::uint8_t>(corner));
        }
        return bytes;
    }

    Pose pose;
    Mesh mesh;
};

std::vector<Bytes> SoundShapes() {
    // The first polygon is concave at point 2. The last folds back on itself: its edge from 4 to 1
    // runs over the one from 2 to 4.
    const Mesh notched{{{0, 0, 0}, {0, 0, 2}, {1, 0, 1}, {2, 0, 2}, {2, 0, 0}, {1, 1, -1}},
                       {{{0, 1, 2, 3, 4}}, {{0, 4, 5}}, {{0, 2, 4, 1}}}};
    // Scaled unevenly, and mirrored in z.
    const Pose turned{{0.5, -1, 0}, {0.5, 0.25, 0}, {1, 2, -1}};
    return {Shape{{}, GridMesh(4, 4, 4, 4)}.ToBytes(), Shape{turned, CubeMesh(2)}.ToBytes(),
            Shape{{}, notched}.ToBytes()};
}

/// Runs `use` with the shape as the ground, and again when that has been deformed.
template <class Use>
void OnShape(SpecimenScene& scene, const Pose& pose, const Use& use) {
    // The pose is copied because the modifier stays with the item after this function returns.
    scene.ground.modifier = [pose](double, Pose& keyed) { keyed = pose; };
    AnnounceScene();
    use();

    Mesh& mesh = *scene.ground.mesh;
    // Reversing the points keeps their number, so the polygons' corners stay valid. The event
    // follows the change, so that the second use meets the new places.
    mesh.deformed.assign(mesh.points.rbegin(), mesh.points.rend());
    SendMeshEvent(scene.ground.id);
    AdvanceScene(1);
    use();
}

void CastAt(const QZSpatialQueryFuncs& service, const Item& object, Vec from, Vec to) {
    double origin[3], direction[3];
    from.Store(origin);
    (to - from).Store(direction);
    // The direction is not normalised, and is zero when both ends coincide.
    SpatialQueryClient* const client = service.createHandle();
    if (SpatialQueryHit hit{}; service.castRay(client, object.id, origin, direction, &hit)) {
        // `at` throws if the hit's polygon is not one of the mesh's.
        const MeshPolygon& polygon = object.mesh->polygons.at(IndexOf(reinterpret_cast<QZPol*>(hit.polygon)));
        // Corners count within the polygon, not the mesh: in a triangle 2 is the last, and 3 is a
        // violation.
        if (std::ranges::max(hit.corners) >= polygon.points.size()) Violation("a hit names a corner that is not there");
    }
    service.destroyHandle(client);
}

void CastRaysAtShape(const Bytes& input) {
    const Shape shape = Shape::From(input);
    SpecimenScene scene{shape.mesh};
    const auto& service = *FindService<QZSpatialQueryFuncs>();
    const auto node = SpecimenNamed("raycast").create(scene);
    node->Load(Block("RCST", 2, 1, static_cast<std::uint32_t>(scene.ground.id)));

    // Runs twice, so the placement and the chain of rays start afresh each time.
    OnShape(scene, shape.pose, [&] {
        node->Evaluate();
        const Placement placement = scene.ground.PlacementAt(0);
        Vec previous{0.3, 5, 0.1};
        for (const Vec point : shape.mesh.points) {
            const Vec world = placement.PointToWorld(point);
            // The first ray comes from above and slightly aside. The second starts at the point
            // before, so that it may begin on the shape itself and run along or through it.
            CastAt(service, scene.ground, world + Vec{0.01, 5, 0.02}, world);
            CastAt(service, scene.ground, std::exchange(previous, world), world);
        }
    });
}

/// On its surface, and by the other distributions that read a mesh.
void ScatterOnShape(const Bytes& input) {
    const Shape shape = Shape::From(input);
    SpecimenScene scene{shape.mesh};
    // Declared after the scene, so that the generators are destroyed before it.
    std::vector<std::unique_ptr<Subject>> generators;
    for (const std::uint32_t distribution : {kPointDistribution, kPolygonDistribution, kSurfaceDistribution}) {
        generators.push_back(SpecimenNamed("instancer").create(scene));
        generators.back()->Load(GeneratorData(scene, distribution));
    }
    OnShape(scene, shape.pose, [&] {
        for (const auto& generator : generators) generator->Evaluate();
    });
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
    // Built on the first call and not changed afterwards, so pointers into it stay valid.
    static const std::vector<FuzzTarget> targets = [] {
        std::vector<FuzzTarget> all{MorphFile("grouping_file", "Grouping Data"),
                                    MorphFile("animation_file", "Blendform Mix"),
                                    {"spatialquery_mesh", SoundShapes, CastRaysAtShape},
                                    {"scatter_mesh", SoundShapes, ScatterOnShape}};
        for (const Specimen& specimen : Specimens()) all.push_back(SceneData(specimen));
        return all;
    }();
    return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    const auto found = std::ranges::find(FuzzTargets(), name, &FuzzTarget::name);
    return found == FuzzTargets().end() ? nullptr : &*found;
}

}  // namespace standin
