// Particle bursts as a function of game time: how many live, for how long, and that a replay
// of the same play looks the same.

#include "platform/render/particle_simulation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine.hpp"

namespace render_test {
namespace {

using namespace platform;

// Checks particles by asking for them at chosen moments instead of stepping frames. MakeEffect
// starts a one-second effect of 40 particles in the test's own engine, and At evaluates it at an
// offset from its playStartTime, so moments can be taken in any order, even before the start.
// Fields changed after Play still count, because the effect is read anew at each evaluation.
class ParticleSimulationTest : public ::testing::Test {
  protected:
    ParticleEffect& MakeEffect(ParticleEffect::Kind kind, bool loop) {
        auto& effect = engine_.CreateObject("Hit").AddComponent<ParticleEffect>();
        effect.kind = kind;
        effect.loop = loop;
        effect.duration = 1;
        effect.particleCount = 40;
        effect.Play();
        return effect;
    }

    // Fills a fresh vector with the effect placed at the origin. A negative offset asks about a
    // moment before the play began.
    static std::vector<Particle> At(const ParticleEffect& effect, float seconds) {
        std::vector<Particle> out;
        ParticleSimulation::Evaluate(effect, {}, effect.playStartTime() + seconds, out);
        return out;
    }

    // Holds the objects behind the references MakeEffect returns, so those are good for the length
    // of one test.
    Engine engine_;
};

TEST_F(ParticleSimulationTest, OneShotKindsLiveWithinTheirDurationOnly) {
    for (auto kind : {ParticleEffect::Kind::Burst, ParticleEffect::Kind::Confetti,
                      ParticleEffect::Kind::Fire, ParticleEffect::Kind::Sparkle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ParticleEffect& effect = MakeEffect(kind, false);
        EXPECT_FALSE(At(effect, 0.1f).empty());
        // The duration is 1, so this is just past the end, and the next line is just before the
        // start.
        EXPECT_TRUE(At(effect, 1.01f).empty());
        EXPECT_TRUE(At(effect, -0.1f).empty());
    }
}

TEST_F(ParticleSimulationTest, BurstThrowsEveryParticleAtOnceFromTheOrigin) {
    ParticleEffect& effect = MakeEffect(ParticleEffect::Kind::Burst, false);
    std::vector<Particle> early = At(effect, 0.001f);
    ASSERT_EQ(early.size(), 40u);
    for (const Particle& p : early) {
        EXPECT_LT(p.position.Magnitude(), 0.05f);
    }
    float spread = 0;
    for (const Particle& p : At(effect, 0.3f)) {
        spread += p.position.Magnitude();
    }
    // Dividing by 40 counts on the whole burst being alive at 0.3 s; a particle gone by then would
    // pull the mean down.
    EXPECT_GT(spread / 40, 0.3f);
}

TEST_F(ParticleSimulationTest, LoopingEffectKeepsAllItsParticlesAlive) {
    ParticleEffect& fire = MakeEffect(ParticleEffect::Kind::Fire, true);
    // Zero shows the loop is full from its first moment, and the later times lie several durations
    // on.
    for (float t : {0.0f, 0.5f, 3.7f, 10.2f}) {
        EXPECT_EQ(At(fire, t).size(), 40u) << t;
    }
}

TEST_F(ParticleSimulationTest, SamePlayLooksTheSameEveryTimeItIsDrawn) {
    ParticleEffect& effect = MakeEffect(ParticleEffect::Kind::Confetti, false);
    std::vector<Particle> first = At(effect, 0.4f), second = At(effect, 0.4f);
    // Fatal on a mismatch, because the loop below indexes both vectors by the first one's size.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
    }
}

TEST_F(ParticleSimulationTest, ParticlesFollowTheOriginGiven) {
    ParticleEffect& effect = MakeEffect(ParticleEffect::Kind::Sparkle, true);
    std::vector<Particle> here, there;
    ParticleSimulation::Evaluate(effect, {}, effect.playStartTime() + 0.5f, here);
    ParticleSimulation::Evaluate(effect, {5, 0, 0}, effect.playStartTime() + 0.5f, there);
    ASSERT_EQ(here.size(), there.size());
    EXPECT_NEAR(Vec3::Distance(there[3].position, here[3].position + Vec3{5, 0, 0}), 0, 1e-5f);
}

TEST_F(ParticleSimulationTest, BurstFadesFromStartColourTowardsTint) {
    ParticleEffect& effect = MakeEffect(ParticleEffect::Kind::Burst, false);
    effect.startColor = {1, 0, 0, 1};
    effect.tintColor = {0, 0, 1, 1};
    // Both moments read index 0, so the comparison relies on a particle keeping its index while
    // the burst lives.
    Particle early = At(effect, 0.01f)[0];
    Particle late = At(effect, 0.5f)[0];
    EXPECT_GT(early.color.r, late.color.r);
    EXPECT_LT(early.color.b, late.color.b);
    EXPECT_GT(early.color.a, late.color.a);
}

TEST_F(ParticleSimulationTest, AbsurdParticleCountIsCapped) {
    ParticleEffect& effect = MakeEffect(ParticleEffect::Kind::Burst, false);
    effect.particleCount = 1'000'000;
    EXPECT_EQ(At(effect, 0.01f).size(),
              static_cast<std::size_t>(ParticleSimulation::kMaxParticles));
}

}  // namespace
}  // namespace render_test
