/*
 * Turns a plain figure into one that can wear the catalogue's items. One pass over the catalogue
 * creates a hair piece, kit colour or gender body per item and files it under the item's id in two
 * customizer components on the figure's root; a second pass hangs every head under the bodies the
 * first one made. The figure's own head and hair are hidden first, since the new pieces take their
 * place around the same head centre. Choosing which pieces show is left to the customizers, which
 * share the figure and many of the same ids.
 */
#include "scenes/character_looks.hpp"

#include <array>
#include <string>

#include "economy/character_customizer.hpp"
#include "economy/character_customizer2.hpp"
#include "figure/character_figure.hpp"
#include "figure/figure_skeleton.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace kickrally {

using platform::Material;
using platform::MeshRenderer;
using platform::ProceduralMesh;
using platform::Rgba;
using platform::SceneObject;
using platform::Vec3;
using Part = CharacterFigure::Part;

namespace {

// One piece of a head: a hair style, a ponytail or the head itself, for which the offset stays
// zero.
struct Shape {
    ProceduralMesh mesh;
    Vec3 offset;  // from the head's centre
    Vec3 scale;
};

// The n-th hair item of the catalogue wears the n-th shape (the list repeats).
const std::array<Shape, 6> kHairShapes = {{
    {ProceduralMesh::Sphere(), {0, 0.05f, -0.02f}, {0.27f, 0.22f, 0.28f}},    // short
    {ProceduralMesh::Sphere(), {0, 0.08f, -0.01f}, {0.265f, 0.14f, 0.27f}},   // crop
    {ProceduralMesh::Sphere(), {0, 0.09f, 0.03f}, {0.28f, 0.24f, 0.32f}},     // quiff
    {ProceduralMesh::Box(), {0, 0.13f, -0.01f}, {0.06f, 0.14f, 0.3f}},        // mohawk
    {ProceduralMesh::Sphere(), {0, 0.04f, -0.01f}, {0.258f, 0.25f, 0.268f}},  // buzz
    {ProceduralMesh::Capsule(), {0, 0.12f, -0.03f}, {0.2f, 0.2f, 0.2f}},      // spikes
}};
// The n-th head item's head size.
const std::array<Vec3, 6> kHeadScales = {{{0.25f, 0.28f, 0.26f},
                                          {0.23f, 0.3f, 0.25f},
                                          {0.27f, 0.27f, 0.25f},
                                          {0.22f, 0.32f, 0.24f},
                                          {0.29f, 0.26f, 0.27f},
                                          {0.22f, 0.25f, 0.23f}}};
// Fixed, so the ponytail keeps this brown whichever hair item is worn.
constexpr Rgba kPonytail{0.25f, 0.16f, 0.1f, 1};

// The parent decides what a piece is switched with: hair goes directly under the neck and so is
// independent of gender, while heads and the ponytail go under a body. The position is measured
// from the parent in both cases, so a body moved off the neck would pull its heads away from the
// hair.
SceneObject& Piece(SceneObject& parent, const std::string& name, const Shape& shape, Rgba colour) {
    SceneObject& piece = parent.engine().CreateObject(name, &parent);
    piece.SetLocalPosition(FigureSkeleton::kHeadCentre + shape.offset);
    piece.SetLocalScale(shape.scale);
    piece.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = shape.mesh;
        r.SetColor(colour);
    });
    return piece;
}

// Each gender's body: the heads under it and, for the female body, a ponytail.
SceneObject& Body(SceneObject& neck, const std::string& name, bool female) {
    SceneObject& body = neck.engine().CreateObject(name, &neck);
    if (female) {
        // It belongs to the body rather than to the hair items, so it comes and goes with the
        // female body. The offset sets it 0.17 back from the head's centre.
        Piece(body, "Ponytail", {ProceduralMesh::Capsule(), {0, 0.0f, -0.17f}, {0.1f, 0.2f, 0.1f}},
              kPonytail);
    }
    return body;
}

}  // namespace

CharacterCustomizer2& MakeDressable(CharacterFigure& figure,
                                    const std::vector<ShopItemData>& catalogue, bool preview) {
    // The neck is taken from the figure's own head, which therefore has to exist; new hair and
    // bodies become siblings of that head. Hiding the head leaves the neck active.
    SceneObject& neck = *figure.part(Part::Head)->parent();
    figure.part(Part::Head)->SetActive(false);
    figure.part(Part::Hair)->SetActive(false);
    SceneObject& root = figure.gameObject();
    auto& looks = root.AddComponentWith<CharacterCustomizer>([&](CharacterCustomizer& c) {
        c.figure = &figure;
        c.dummyCharacter = preview;
    });
    auto& body = root.AddComponentWith<CharacterCustomizer2>([&](CharacterCustomizer2& c) {
        c.body = c.limbs = c.anklersAndWristbands = {&figure};
        // Looked up once, at this moment, so the figure's Animator must already be on its root
        // object.
        c.characterAnimator = root.GetComponent<platform::Animator>();
        // The first customizer is created before this one because this one keeps a pointer to it.
        c.hairAndSkin = &looks;
        c.dummyCharacter = preview;
    });
    // Each kind has its own counter, so other items lying between two hairs in the catalogue do
    // not shift the shapes.
    std::size_t hairs = 0, heads = 0;
    SceneObject* male = nullptr;
    SceneObject* female = nullptr;
    for (const ShopItemData& item : catalogue) {
        Material colour(item.itemSprite);
        switch (item.type) {
            case ShopItemTypes::skinColor:
                looks.skinColours[item.id] = colour;
                break;
            case ShopItemTypes::hair:
                // With six shapes, hair items 0 to 5 take them in order and the seventh, 6 % 6 =
                // 0, is short again. Reordering the catalogue therefore changes which shape an
                // item gets.
                looks.hairs[item.id] =
                    &Piece(neck, "Hair_" + item.id, kHairShapes[hairs++ % kHairShapes.size()],
                           item.itemSprite);
                break;
            case ShopItemTypes::shirt:
                // Both customizers get the colour under the same id; a kit item added to just one
                // of them would be unknown to the other.
                body.shirts[item.id] = looks.shirts[item.id] = colour;
                break;
            case ShopItemTypes::shorts:
                body.shorts[item.id] = looks.allShorts[item.id] = colour;
                break;
            case ShopItemTypes::anklets:
                body.anklets[item.id] = looks.anklets[item.id] = colour;
                break;
            case ShopItemTypes::gender: {
                // The test has to look for "female": that word contains "male", so a search for
                // "male" would match both.
                bool isFemale = item.id.find("female") != std::string::npos;
                // A reference to the pointer, so the assignment below fills `male` or `female` for
                // the second pass. With two items of one gender, the later body is the one that
                // receives the heads.
                SceneObject*& holder = isFemale ? female : male;
                holder = &Body(neck, "Body_" + item.id, isFemale);
                body.mainObject[item.id] = holder;
                body.avatars[item.id] = isFemale ? "humanoid_female" : "humanoid";
                break;
            }
            case ShopItemTypes::head:
                break;
        }
    }
    // Heads wait for this second pass because a gender item may come after them in the catalogue,
    // and a head needs its body to hang from.
    for (const ShopItemData& item : catalogue) {
        if (item.type != ShopItemTypes::head) {
            continue;
        }
        // The counter moves once per head item, not once per piece, so the male and female copies
        // of a head have the same size.
        Shape head{ProceduralMesh::Sphere(), {}, kHeadScales[heads++ % kHeadScales.size()]};
        Rgba skin = figure.look.skin;
        for (auto [holder, bodyHeads] :
             {std::pair{male, &body.maleHeads}, {female, &body.femaleHeads}}) {
            // A gender that the catalogue does not sell has no body, and its map of heads stays
            // empty.
            if (holder) {
                SceneObject& piece = Piece(*holder, "Head_" + item.id, head, skin);
                (*bodyHeads)[item.id] = &piece;
                // Every head's renderer is listed, whichever body it is under, so that a skin
                // colour can reach them all. Until then they have the figure's own skin.
                looks.skinMeshes.push_back(piece.GetComponent<MeshRenderer>());
            }
        }
    }
    return body;
}

}  // namespace kickrally
