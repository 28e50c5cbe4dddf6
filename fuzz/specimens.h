#pragma once

#include <memory>
#include <span>
#include <vector>

#include "standin/core/temporary_folder.h"
#include "standin/drivers/handlers.h"
#include "standin/mesh/mesh.h"

namespace standin {

/// A little of everything that a server may ask for. It fills the host's scene, which must be empty.
struct SpecimenScene {
    /// The ground that it has by default has morph maps, two surfaces and polygons of several kinds.
    SpecimenScene();
    explicit SpecimenScene(Mesh groundMesh);
    SpecimenScene(const SpecimenScene&) = delete;
    SpecimenScene& operator=(const SpecimenScene&) = delete;
    /// Announces the teardown, on which the module forgets what it knows of the scene.
    ~SpecimenScene();

    const TemporaryFolder content;  ///< The content directory.
    Item& ground;                   ///< Moves, and has particles.
    Item& rock;                     ///< Hangs above the ground.
    Item& moss;                     ///< The rock's child.
    Item& sun;
    Item& camera;  ///< Blurs motion.
};

/// A new instance of something that the module stores in scenes.
class Subject {
public:
    virtual ~Subject() = default;

    /// False when the module would not make it. Nothing else may then be called.
    virtual bool Exists() const = 0;
    /// Null for a subject that is no handler.
    virtual HandlerInstance* AsHandler() = 0;

    virtual void Load(const Bytes& data) = 0;
    virtual Bytes Save() const = 0;
    /// Renders a little. It stays a little whatever was loaded.
    virtual void Evaluate() = 0;

    /// Edits the subject away from its defaults, in one way or several, and answers what it saves after each. Needs a
    /// host that lacks nothing.
    virtual std::vector<Bytes> EditAndSave() = 0;
    /// Data in the formats that the module reads but no longer writes.
    virtual std::vector<Bytes> OlderSaves() const { return {}; }
};

struct Specimen {
    const char* name;  ///< That of its component's folder.
    std::unique_ptr<Subject> (*create)(SpecimenScene&);
};

std::span<const Specimen> Specimens();
/// Throws when there is none.
const Specimen& SpecimenNamed(std::string_view name);

enum : std::uint32_t {
    kPointDistribution = 1,
    kPolygonDistribution = 2,
    kSurfaceDistribution = 4,
    kDistributionCount = 9
};

/// Scene data of an instance generator that puts a few rocks on the ground.
Bytes GeneratorData(const SpecimenScene& scene, std::uint32_t distribution);

}  // namespace standin
