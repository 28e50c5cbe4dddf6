#include "host/toolkit_wrappers.h"
#include "standin/mesh/object_mesh.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;

class ExportedClasses : public HostTest {
protected:
    Vec Current(std::uint32_t point) const { return Vec::From(mesh.CurrentPosition(point)); }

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

TEST_F(ExportedClasses, SetPositionsSkipsNullPointsButNotTheirValues) {
    const auto setPositions = host.Export<void(QZObjectMesh*, const QZVertexRange&, unsigned, const float*)>(
        "_ZN12QZObjectMesh12SetPositionsERK13QZVertexRangejPKf");
    ASSERT_NE(setPositions, nullptr);
    QZPnt* const points[] = {PointHandle(4), nullptr, PointHandle(1)};
    const float values[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9};

    setPositions(&mesh, {Erased<QZPnt>(+points), Erased<QZPnt>(points + 3)}, 4, values);
    EXPECT_EQ(Current(4), (Vec{1, 2, 3}));
    EXPECT_EQ(Current(1), (Vec{7, 8, 9}));

    setPositions(&mesh, {Erased<QZPnt>(BulkyCursor{points}), Erased<QZPnt>(BulkyCursor{points + 3})}, 0, values + 4);
    EXPECT_EQ(Current(1), (Vec{4, 5, 6}));
    EXPECT_EQ(Vec::From(mesh.BasePosition(1)), (Vec{0, 0, -0.5}));
}

TEST_F(ExportedClasses, WalksHandTheirCallbacksTheElementWalkedAround) {
    using Pairs = std::vector<std::pair<int, int>>;
    const auto note = [](void* data, QZMesh*, QZPnt* point, QZPol* polygon) -> std::size_t {
        static_cast<Pairs*>(data)->emplace_back(IndexOf(point), IndexOf(polygon));
        return 0;
    };
    Pairs seen;
    EXPECT_EQ(mesh.foreach_p(PointHandle(1), note, &seen), 0U);
    EXPECT_THAT(seen, ElementsAre(std::pair{1, 0}, std::pair{1, 1}));

    const auto shared = [](void*, QZMesh*, QZPol*, QZEdge* edge) -> std::size_t {
        return edge->polygons.size() == 2 ? edge->points[1] : 0;
    };
    EXPECT_EQ(mesh.foreach_e(PolygonHandle(1), shared, nullptr), 4U);
}

TEST_F(ExportedClasses, AMeshWithoutAnObjectHasNoPointsAndMakesNone) {
    QZObjectMesh none;
    none.SetPosition(PointHandle(0), kZeroPosition);
    EXPECT_EQ(Vec::From(none.BasePosition(5)), Vec{});
    const QZVertexRange made = none.NewVertices(3);
    EXPECT_TRUE(made.begin() == made.end());
}

TEST_F(ExportedClasses, WrappersCopyTheirHandle) {
    const auto assign =
        host.Export<TreePaneWrapper&(TreePaneWrapper*, const TreePaneWrapper&)>("_ZN15TreePaneWrapperaSERKS_");
    ASSERT_NE(assign, nullptr);
    auto* const pane = reinterpret_cast<st_WinPane*>(&object);
    TreePaneWrapper wrapper;
    EXPECT_EQ(wrapper.Get(), nullptr);
    EXPECT_EQ(assign(&wrapper, TreePaneWrapper{pane}).Get(), pane);
}

}  // namespace
}  // namespace standin
