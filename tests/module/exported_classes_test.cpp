#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "host/toolkit_wrappers.h"
#include "standin/mesh/object_mesh.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using Seen = std::vector<std::string>;

std::string Name(const QZPnt* point) { return "v" + std::to_string(IndexOf(point)); }
std::string Name(const QZPol* polygon) { return "p" + std::to_string(IndexOf(polygon)); }
std::string Name(const QZEdge* edge) { return "e" + std::to_string(edge->points[0]) + std::to_string(edge->points[1]); }

/// Notes the names of what it is handed, as one text: "p1v4" for point 4 of polygon 1.
template <class... Elements>
std::size_t Note(void* seen, QZMesh* /*mesh*/, Elements*... elements) {
    static_cast<Seen*>(seen)->push_back((Name(elements) + ...));
    return 0;
}

/// The members of the host's classes are also compiled into the stand-in, which constructs the meshes, so a call
/// through an object or its virtual table would reach the stand-in's copies. These tests look the module's copies up by
/// name, as code that links against the module finds them, and call them with the object first.
class ExportedClasses : public HostTest {
protected:
    template <class Function>
    Function* Member(std::string name) const {
        // How `std::size_t` is spelt in a name: as `unsigned long`, or on Windows as `unsigned long long`.
        std::ranges::replace(name, '#', std::is_same_v<std::size_t, unsigned long> ? 'm' : 'y');
        if (Function* const member = host.Export<Function>(name.c_str())) return member;
        throw std::runtime_error{"The module does not export " + name};
    }

    /// Walks with the module's `foreach_` member of that name, around the given element if any.
    template <class Element, class... Around>
    Seen Walk(const char* name, Around*... around) const {
        using Callback = QZObjectMesh::Callback<Around..., Element>;
        const auto walk = Member<std::size_t(const QZObjectMesh*, Around*..., Callback, void*)>(name);
        Seen seen;
        EXPECT_EQ(walk(&mesh, around..., Note<Around..., Element>, &seen), 0U) << name;
        return seen;
    }

    Vec Current(std::uint32_t point) const { return Vec::From(mesh.CurrentPosition(point)); }

    /// Points 0 to 2 along x at z = -0.5 and 3 to 5 at z = 0.5; polygon 0 is 0 3 4 1, polygon 1 is 1 4 5 2.
    QZObject object{std::make_shared<Mesh>(GridMesh(2, 1, 2, 1))};
    QZObjectMesh mesh{&object};
};

/// Too large to live inside an iterator.
struct BulkyCursor {
    QZPnt* const* at;
    char bulk[64]{};

    bool operator==(const BulkyCursor& other) const { return at == other.at; }
    void operator++() { ++at; }
    QZPnt* operator*() const { return *at; }
};

TEST_F(ExportedClasses, WalksHandTheirCallbacksTheElementWalkedAround) {
    EXPECT_THAT(Walk<QZPnt>("_ZNK12QZObjectMesh9foreach_vEPF#PvP6QZMeshP5QZPntES0_"),
                ElementsAre("v0", "v1", "v2", "v3", "v4", "v5"));
    EXPECT_THAT(Walk<QZPnt>("_ZNK12QZObjectMesh9foreach_vEP5QZPolPF#PvP6QZMeshS1_P5QZPntES2_", PolygonHandle(1)),
                ElementsAre("p1v1", "p1v4", "p1v5", "p1v2"));
    EXPECT_THAT(Walk<QZPol>("_ZNK12QZObjectMesh9foreach_pEPF#PvP6QZMeshP5QZPolES0_"), ElementsAre("p0", "p1"));
    EXPECT_THAT(Walk<QZPol>("_ZNK12QZObjectMesh9foreach_pEP5QZPntPF#PvP6QZMeshS1_P5QZPolES2_", PointHandle(5)),
                ElementsAre("v5p1"));
    EXPECT_THAT(Walk<QZEdge>("_ZNK12QZObjectMesh9foreach_eEPF#PvP6QZMeshP6QZEdgeES0_"),
                UnorderedElementsAre("e01", "e03", "e12", "e14", "e25", "e34", "e45"));
    EXPECT_THAT(Walk<QZEdge>("_ZNK12QZObjectMesh9foreach_eEP5QZPolPF#PvP6QZMeshS1_P6QZEdgeES2_", PolygonHandle(0)),
                UnorderedElementsAre("p0e01", "p0e03", "p0e14", "p0e34"));
    EXPECT_THAT(Walk<QZEdge>("_ZNK12QZObjectMesh9foreach_eEP5QZPntPF#PvP6QZMeshS1_P6QZEdgeES2_", PointHandle(2)),
                UnorderedElementsAre("v2e12", "v2e25"));

    QZEdge* const edge = &*std::ranges::find(object.Edges(), std::array{0, 3}, &QZEdge::points);
    EXPECT_THAT(Walk<QZPol>("_ZNK12QZObjectMesh9foreach_pEP6QZEdgePF#PvP6QZMeshS1_P5QZPolES2_", edge),
                ElementsAre("e03p0"));

    const auto walkEdges =
        Member<std::size_t(const QZObjectMesh*, QZPol*, QZObjectMesh::Callback<QZPol, QZEdge>, void*)>(
            "_ZNK12QZObjectMesh9foreach_eEP5QZPolPF#PvP6QZMeshS1_P6QZEdgeES2_");
    const auto atSharedEdge = [](void*, QZMesh*, QZPol*, QZEdge* shared) -> std::size_t {
        return shared->polygons.size() == 2 ? 40 + shared->points[1] : 0;
    };
    EXPECT_EQ(walkEdges(&mesh, PolygonHandle(1), atSharedEdge, nullptr), 44U) << "the first answer that is not 0";
}

TEST_F(ExportedClasses, SetPositionMovesOnePointAndNarrowsDoubles) {
    const auto setSingle =
        Member<void(QZObjectMesh*, QZPnt*, const float*)>("_ZN12QZObjectMesh11SetPositionEP5QZPntPKf");
    const auto setDouble =
        Member<void(QZObjectMesh*, QZPnt*, const double*)>("_ZN12QZObjectMesh11SetPositionEP5QZPntPKd");
    const float single[] = {1, 2, 3};
    const double twice[] = {0.1, -4, 1.0 / 3};

    setSingle(&mesh, PointHandle(4), single);
    setDouble(&mesh, PointHandle(2), twice);
    EXPECT_EQ(Current(4), (Vec{1, 2, 3}));
    EXPECT_EQ(Current(2), (Vec{static_cast<float>(0.1), -4, static_cast<float>(1.0 / 3)}));
    EXPECT_EQ(Current(0), (Vec{-1, 0, -0.5})) << "other points stay";
    EXPECT_EQ(Vec::From(mesh.BasePosition(4)), (Vec{0, 0, 0.5})) << "the base positions stay";
}

TEST_F(ExportedClasses, SetPositionsSkipsNullPointsButNotTheirValues) {
    const auto setPositions = Member<void(QZObjectMesh*, const QZVertexRange&, unsigned, const float*)>(
        "_ZN12QZObjectMesh12SetPositionsERK13QZVertexRangejPKf");
    QZPnt* const points[] = {PointHandle(4), nullptr, PointHandle(1)};
    const float values[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9};

    setPositions(&mesh, {Erased<QZPnt>(+points), Erased<QZPnt>(points + 3)}, 4, values);
    EXPECT_EQ(Current(4), (Vec{1, 2, 3}));
    EXPECT_EQ(Current(1), (Vec{7, 8, 9}));

    setPositions(&mesh, {Erased<QZPnt>(BulkyCursor{points}), Erased<QZPnt>(BulkyCursor{points + 3})}, 0, values + 4);
    EXPECT_EQ(Current(1), (Vec{4, 5, 6}));
    EXPECT_EQ(Vec::From(mesh.BasePosition(1)), (Vec{0, 0, -0.5}));
}

TEST_F(ExportedClasses, AMeshWithoutAnObjectHasNoPointsAndMakesNone) {
    alignas(QZObjectMesh) std::byte storage[sizeof(QZObjectMesh)];
    // A compiler may export the complete-object constructor under the name of the base-object one, which is the same.
    auto* construct = host.Export<void(QZObjectMesh*)>("_ZN12QZObjectMeshC1Ev");
    if (!construct) construct = Member<void(QZObjectMesh*)>("_ZN12QZObjectMeshC2Ev");
    construct(reinterpret_cast<QZObjectMesh*>(storage));
    QZObjectMesh& none = *std::launder(reinterpret_cast<QZObjectMesh*>(storage));

    const float position[] = {1, 2, 3};
    Member<void(QZObjectMesh*, QZPnt*, const float*)>("_ZN12QZObjectMesh11SetPositionEP5QZPntPKf")(
        &none, PointHandle(0), position);
    EXPECT_EQ(none.CurrentPosition(0), kZeroPosition);
    EXPECT_EQ(none.BasePosition(5), kZeroPosition);
    EXPECT_EQ(Member<QZMeshClients*(QZObjectMesh*)>("_ZN12QZObjectMesh7ClientsEv")(&none), nullptr);

    const QZVertexRange made =
        Member<QZVertexRange(QZObjectMesh*, std::size_t)>("_ZN12QZObjectMesh11NewVerticesE#")(&none, 3);
    EXPECT_TRUE(made.begin() == made.end());
    std::destroy_at(&none);
}

TEST_F(ExportedClasses, WrappersCopyTheirHandle) {
    const auto assign =
        Member<TreePaneWrapper&(TreePaneWrapper*, const TreePaneWrapper&)>("_ZN15TreePaneWrapperaSERKS_");
    auto* const pane = reinterpret_cast<st_WinPane*>(&object);
    TreePaneWrapper wrapper;
    EXPECT_EQ(wrapper.Get(), nullptr);
    EXPECT_EQ(assign(&wrapper, TreePaneWrapper{pane}).Get(), pane);
}

}  // namespace
}  // namespace standin
