// The renderer's sorting of components by what it draws of them: the same answer a cast would
// give, for derived kinds too, and nothing drawn for the game's own components.

#include "platform/render/draw_roles.hpp"

#include <gtest/gtest.h>

#include "platform/particle_effect.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace render_test {
namespace {

using namespace platform;
using Role = DrawRoles::Role;

class Spinner : public Component {};
class GlowingMesh : public MeshRenderer {};

class DrawRolesTest : public test_support::EngineTest {
  protected:
    template <class T>
    Role RoleOfNew() {
        return roles_.Of(engine().CreateObject("Thing").AddComponent<T>());
    }

    DrawRoles roles_;
};

TEST_F(DrawRolesTest, EachDrawnKindHasItsRole) {
    EXPECT_EQ(RoleOfNew<MeshRenderer>(), Role::Mesh);
    EXPECT_EQ(RoleOfNew<ParticleEffect>(), Role::Particles);
    EXPECT_EQ(RoleOfNew<Trail>(), Role::Trail);
    EXPECT_EQ(RoleOfNew<LineWidget>(), Role::Line);
    EXPECT_EQ(RoleOfNew<Canvas>(), Role::Canvas);
    EXPECT_EQ(RoleOfNew<Light>(), Role::Light);
    EXPECT_EQ(RoleOfNew<Spinner>(), Role::None);
}

TEST_F(DrawRolesTest, DerivedKindsAreDrawnAsTheirBaseAndAnswersDoNotMix) {
    EXPECT_EQ(RoleOfNew<GlowingMesh>(), Role::Mesh);
    EXPECT_EQ(RoleOfNew<Spinner>(), Role::None);
    EXPECT_EQ(RoleOfNew<GlowingMesh>(), Role::Mesh);
    EXPECT_EQ(RoleOfNew<MeshRenderer>(), Role::Mesh);
    EXPECT_EQ(RoleOfNew<Spinner>(), Role::None);
}

}  // namespace
}  // namespace render_test
