/*
 * Builds simple meshes, attaches them to scene items and answers basic questions about their
 * polygons. Polygons name points by index, so a builder must append points in exactly the order
 * its indices assume. Normals follow from corner order and take the points as an argument, so
 * callers can pass base or deformed ones.
 */
#include "standin/mesh/mesh.h"

namespace standin {

const char* MeshPolygon::Tag(PolygonTag tag) const {
    const auto found = tags.find(tag);
    return found == tags.end() ? nullptr : found->second.c_str();
}

const char* Mesh::SurfaceName(int polygon) const {
    const char* const name = polygons.at(polygon).Tag(PolygonTag::Surface);
    return name ? name : "Default";
}

MarrowVertexMap* Mesh::FindMap(VertexMapType type, std::string_view name) {
    for (MarrowVertexMap& map : maps) {
        if (map.type == type && map.name == name) return &map;
    }
    return nullptr;
}

Mesh GridMesh(int columns, int rows, double width, double depth) {
    Mesh mesh;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            mesh.points.push_back({width * column / columns - width / 2, 0, depth * row / rows - depth / 2});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Points lie row by row, columns + 1 to a row: with 2 columns, row 1 starts at point 3
            // and its first quad is 3, 6, 7, 4.
            const int corner = row * (columns + 1) + column;
            mesh.polygons.push_back({{corner, corner + columns + 1, corner + columns + 2, corner + 1}});
        }
    }
    return mesh;
}

Mesh CubeMesh(double side) {
    // Bits 0, 1 and 2 of a corner's number pick the high side in x, y and z, so 0, 4, 6, 2 is the
    // face at low x.
    Mesh mesh{{}, {{{0, 4, 6, 2}}, {{1, 3, 7, 5}}, {{0, 1, 5, 4}}, {{2, 6, 7, 3}}, {{0, 2, 3, 1}}, {{4, 5, 7, 6}}}};
    for (int corner = 0; corner < 8; ++corner) {
        mesh.points.push_back(Vec{(corner & 1) - 0.5, (corner >> 1 & 1) - 0.5, (corner >> 2) - 0.5} * side);
    }
    return mesh;
}

Item& AddObject(std::string name, Mesh mesh) {
    Item& object = AddItem(ItemType::Object, std::move(name));
    object.mesh = std::make_shared<Mesh>(std::move(mesh));
    return object;
}

Vec PolygonNormal(std::span<const Vec> points, const MeshPolygon& polygon) {
    const std::vector<int>& corners = polygon.points;
    Vec area;
    for (std::size_t i = 2; i < corners.size(); ++i) {
        // Summing the area vectors of a triangle fan from corner 0 also gives the right side for
        // concave outlines.
        area = area + Cross(points[corners[i - 1]] - points[corners[0]], points[corners[i]] - points[corners[0]]);
    }
    return Normalized(area);
}

std::vector<std::vector<int>> PolygonsAroundPoints(const Mesh& mesh) {
    std::vector<std::vector<int>> around(mesh.points.size());
    for (int polygon = 0; polygon < std::ssize(mesh.polygons); ++polygon) {
        for (const int point : mesh.polygons[polygon].points) {
            // Polygons are visited in ascending order, so checking the last entry is enough to
            // list a polygon once when it repeats a point.
            if (around[point].empty() || around[point].back() != polygon) around[point].push_back(polygon);
        }
    }
    return around;
}

}  // namespace standin
