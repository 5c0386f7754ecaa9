// How each court environment looks: the ground around the court, the court's surface and
// lines, the net's mesh and posts, and what stands around (the sea and palms, or the stands
// and floodlights of a stadium).

#include "platform/render/mesh_renderer.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::MeshRenderer;
using platform::ProceduralMesh;
using platform::SceneObject;

namespace {

// The four colours and one layout switch that set one environment apart from another.
// `surroundings` paints the sea when `stadium` is false and the stands when it is true.
struct Look {
    Rgba ground, surface, lines, surroundings;
    bool stadium;
};

// Normal breaks out of the switch to the beach colours at the end, which also serve a value that
// matches no case. With no default label, a compiler that warns about unhandled enumerators can
// point here when an environment is added.
Look LookOf(Scenes scene) {
    switch (scene) {
        case Scenes::Stadium:
            return {{0.18f, 0.2f, 0.26f, 1},
                    {0.1f, 0.22f, 0.45f, 1},
                    {1, 1, 1, 1},
                    {0.3f, 0.32f, 0.4f, 1},
                    true};
        case Scenes::StadiumGrass:
            return {{0.12f, 0.3f, 0.12f, 1},
                    {0.18f, 0.42f, 0.18f, 1},
                    {1, 1, 1, 1},
                    {0.35f, 0.3f, 0.3f, 1},
                    true};
        case Scenes::StadiumTennis:
            return {{0.35f, 0.2f, 0.15f, 1},
                    {0.78f, 0.38f, 0.22f, 1},
                    {1, 1, 1, 1},
                    {0.2f, 0.3f, 0.22f, 1},
                    true};
        case Scenes::StadiumTennisSand:
            return {{0.55f, 0.48f, 0.36f, 1},
                    {0.88f, 0.78f, 0.55f, 1},
                    {0.2f, 0.25f, 0.6f, 1},
                    {0.3f, 0.3f, 0.35f, 1},
                    true};
        case Scenes::Normal:
            break;
    }
    return {{0.78f, 0.64f, 0.4f, 1},
            {0.84f, 0.71f, 0.47f, 1},
            {0.97f, 0.97f, 0.95f, 1},
            {0.12f, 0.5f, 0.72f, 1},
            false};
}

// The object gets no parent, so `position` and `scale` are in world units. `layer` becomes the
// renderer's renderLayer, which the flat pieces of the floor use to rank themselves.
SceneObject& Shape(Engine& engine, const char* name, ProceduralMesh mesh, Vec3 position, Vec3 scale,
                   Rgba color, int layer = 0, bool lit = true) {
    SceneObject& object = engine.CreateObject(name);
    object.SetPosition(position);
    object.SetLocalScale(scale);
    object.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = mesh;
        r.material = platform::Material(color, lit);
        r.renderLayer = layer;
    });
    return object;
}

// A flat surface of the floor everything else stands on.
SceneObject& Floor(Engine& engine, const char* name, Vec3 position, Vec3 scale, Rgba color,
                   int layer = 0, bool lit = true) {
    SceneObject& object =
        Shape(engine, name, ProceduralMesh::Plane(), position, scale, color, layer, lit);
    // Shape has no parameter for this flag, so it is set afterwards on the renderer that Shape has
    // just added; the lookup therefore relies on Shape adding one.
    object.GetComponent<MeshRenderer>()->floor = true;
    return object;
}

void Lines(Engine& engine, const GameData& data, Rgba color) {
    const float w = data.courtXSize, l = data.courtZSize, t = 0.08f;
    auto line = [&](const char* name, Vec3 at, Vec3 size) {
        Floor(engine, name, at, size, color, 2, false);
    };
    line("SideLineLeft", {-w / 2, 0.004f, 0}, {t, 1, l});
    line("SideLineRight", {w / 2, 0.004f, 0}, {t, 1, l});
    line("BaseLineNear", {0, 0.004f, -l / 2}, {w + t, 1, t});
    line("BaseLineFar", {0, 0.004f, l / 2}, {w + t, 1, t});
    line("CentreLine", {0, 0.004f, 0}, {w, 1, t});
}

void Net(Engine& engine, const GameData& data) {
    // The extra 0.6 puts each post 0.3 outside its side line.
    const float w = data.courtXSize + 0.6f;
    Shape(engine, "NetMesh", ProceduralMesh::Grid(24, 6, 0.1f), {0, kNetHeight / 2, 0},
          {w, kNetHeight * 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, 0, false);
    // Half the band's 0.08 height is taken off its centre, so that the top edge of a unit box
    // lands exactly on kNetHeight.
    Shape(engine, "NetBand", ProceduralMesh::Box(), {0, kNetHeight - 0.04f, 0}, {w, 0.08f, 0.03f},
          {1, 1, 1, 1});
    for (float side : {-1.0f, 1.0f}) {
        // Centre height and y scale are the same number, which rests the foot on the ground for a
        // cylinder reaching one unit above and below its centre. The palm trunks and floodlights
        // follow the same rule.
        Shape(engine, side < 0 ? "NetPostLeft" : "NetPostRight", ProceduralMesh::Cylinder(),
              {side * w / 2, kNetHeight / 2, 0}, {0.08f, kNetHeight / 2, 0.08f},
              {0.25f, 0.25f, 0.28f, 1});
    }
}

void Surroundings(Engine& engine, const GameData& data, const Look& look) {
    const float w = data.courtXSize, l = data.courtZSize;
    if (!look.stadium) {
        Floor(engine, "Sea", {0, -0.02f, l * 2.2f}, {120, 1, 40}, look.surroundings, 0, false);
        // Two palms on each side, 0.9 of the court's width beyond the side line. The trunk is
        // centred at 2 and tops out at 4; leaves centred at 4.3 and 0.8 high start at 3.9, so
        // crown and trunk overlap without a gap.
        for (float x : {-w * 1.4f, w * 1.4f}) {
            for (float z : {-l * 0.2f, l * 0.35f}) {
                Shape(engine, "PalmTrunk", ProceduralMesh::Cylinder(), {x, 2, z}, {0.25f, 2, 0.25f},
                      {0.45f, 0.32f, 0.2f, 1});
                Shape(engine, "PalmLeaves", ProceduralMesh::Sphere(), {x, 4.3f, z},
                      {2.2f, 0.8f, 2.2f}, {0.18f, 0.55f, 0.25f, 1});
            }
        }
        return;
    }
    // Stands on three sides and floodlights at the corners.
    Shape(engine, "StandFar", ProceduralMesh::Box(), {0, 2, l / 2 + 6}, {w + 16, 4, 4},
          look.surroundings);
    // The side stands close the corners with the far one. Their length of l + 8 ends at l / 2 + 4,
    // where the far stand's front face begins, and the far stand's width of w + 16 reaches w / 2 +
    // 8, their outer faces. Change one of these numbers and the others must follow. The near side
    // stays open.
    Shape(engine, "StandLeft", ProceduralMesh::Box(), {-w / 2 - 6, 2, 0}, {4, 4, l + 8},
          look.surroundings);
    Shape(engine, "StandRight", ProceduralMesh::Box(), {w / 2 + 6, 2, 0}, {4, 4, l + 8},
          look.surroundings);
    // These offsets fall within the footprint of the side stands, so the poles, 10 high, rise out
    // of stands that are 4 high.
    for (float x : {-w / 2 - 5, w / 2 + 5}) {
        for (float z : {-l / 2 - 3, l / 2 + 3}) {
            Shape(engine, "Floodlight", ProceduralMesh::Cylinder(), {x, 5, z}, {0.2f, 5, 0.2f},
                  {0.6f, 0.6f, 0.65f, 1});
        }
    }
}

}  // namespace

// The flat pieces are stacked by height as well as by layer: ground at 0 on layer 0, surface at
// 0.002 on layer 1, lines at 0.004 on layer 2. Pieces at one height would compete for the same
// depth and flicker.
void BuildCourtLook(Engine& engine, const GameData& data, Scenes scene) {
    const Look look = LookOf(scene);
    Floor(engine, "GroundLook", {0, 0, 0}, {90, 1, 90}, look.ground);
    // One unit larger than the court each way, which leaves a margin of half a unit outside the
    // lines.
    Floor(engine, "CourtSurface", {0, 0.002f, 0}, {data.courtXSize + 1, 1, data.courtZSize + 1},
          look.surface, 1);
    Lines(engine, data, look.lines);
    Net(engine, data);
    Surroundings(engine, data, look);
}

}  // namespace kickrally::match_scene
