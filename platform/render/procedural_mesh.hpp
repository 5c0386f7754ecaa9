#pragma once
// Which built-in shape a mesh renderer shows, with the few numbers that shape needs. The game
// has no model files: the court, the net, the ball and the low-poly characters are all made of
// these, sized by their objects' scale.
//
// Unit sizes, centred on the object:
//   Box       1 x 1 x 1;
//   Sphere    diameter 1;
//   Capsule   diameter 1, height 2 along y (hemispherical ends);
//   Cylinder  diameter 1, height 2 along y, capped;
//   Plane     1 x 1 in x and z, facing up (+y);
//   Ring      an annulus in x and z facing up, outer diameter 1, inner diameter
//             `innerRadius` times that (the landing marker);
//   Grid      a 1 x 1 lattice standing in x and y, `columns` by `rows` cells with bars
//             `barWidth` of a cell wide, seen from both sides (the net).

#include <compare>

namespace platform {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Ring, Grid };

struct ProceduralMesh {
    MeshShape shape = MeshShape::Box;
    float innerRadius = 0.8f;
    int columns = 16;
    int rows = 6;
    float barWidth = 0.12f;

    static ProceduralMesh Box() { return {MeshShape::Box}; }
    static ProceduralMesh Sphere() { return {MeshShape::Sphere}; }
    static ProceduralMesh Capsule() { return {MeshShape::Capsule}; }
    static ProceduralMesh Cylinder() { return {MeshShape::Cylinder}; }
    static ProceduralMesh Plane() { return {MeshShape::Plane}; }
    static ProceduralMesh Ring(float innerRadius) {
        ProceduralMesh mesh{MeshShape::Ring};
        mesh.innerRadius = innerRadius;
        return mesh;
    }
    static ProceduralMesh Grid(int columns, int rows, float barWidth) {
        ProceduralMesh mesh{MeshShape::Grid};
        mesh.columns = columns;
        mesh.rows = rows;
        mesh.barWidth = barWidth;
        return mesh;
    }

    auto operator<=>(const ProceduralMesh&) const = default;
};

}  // namespace platform
