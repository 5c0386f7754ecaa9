#pragma once
// A character's body on screen: a low-poly humanoid of built-in shapes, posed every frame from
// the character's animator (the state playing and how far into its clip it is), cross-fading
// when the state changes. Every part hangs under the child "Body", which the dive's curve moves;
// "FakeBall", which the control curves move, is left alone. The colours of the kit, the skin and
// the hair can be changed at any time (the customization screens recolour it).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "figure/figure_motion.hpp"
#include "figure/figure_moves.hpp"
#include "figure/figure_pose.hpp"
#include "figure/figure_skeleton.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/render/procedural_mesh.hpp"
#include "platform/weak_ref.hpp"

namespace platform {
class Animator;
class AnimatorController;
class MeshRenderer;
class SceneObject;
}  // namespace platform

namespace kickrally {

class CharacterFigure : public platform::Component {
  public:
    struct Look {
        platform::Rgba shirt{0.2f, 0.45f, 0.85f};
        platform::Rgba shorts{0.95f, 0.95f, 0.95f};
        platform::Rgba skin{0.93f, 0.74f, 0.58f};
        platform::Rgba hair{0.25f, 0.16f, 0.1f};
        platform::Rgba shoes{0.15f, 0.15f, 0.18f};
    };

    // The visible pieces, each one shape.
    enum class Part {
        Hips,
        Torso,
        Neck,
        Head,
        Hair,
        UpperArmRight,
        UpperArmLeft,
        LowerArmRight,
        LowerArmLeft,
        HandRight,
        HandLeft,
        ThighRight,
        ThighLeft,
        ShinRight,
        ShinLeft,
        FootRight,
        FootLeft,
    };
    static constexpr std::size_t kPartCount = 17;
    // How long a change of state takes to fade from the pose on screen to the new state's.
    static constexpr float kBlendSeconds = 0.15f;

    Look look;

    // Makes the figure's objects under this one, once; Awake does it when nobody has.
    void Build();
    bool built() const { return body_ != nullptr; }
    // Recolours every part from `look`.
    void ApplyLook();
    void SetLook(const Look& newLook);

    // Where the ball's centre is when this figure strikes it with `attack` (or serves), in the
    // figure's own frame: facing +z, +x to its right.
    void SetStrikePoint(Attacks attack, platform::Vec3 point);
    void SetServePoint(platform::Vec3 point);

    // The parts and the body, posed as the figure stands now.
    platform::SceneObject* part(Part p) const {
        PoseJoints();
        return parts_[static_cast<std::size_t>(p)];
    }
    platform::SceneObject* body() const {
        PoseJoints();
        return body_;
    }
    // World position of a limb's end: the head's centre, a hand, a knee, a foot's centre.
    platform::Vec3 LimbEnd(FigureLimb limb, FigureSide side) const;

    void Awake() override;
    void LateUpdate() override;

  private:
    enum Joint : std::size_t {
        kHips,
        kSpine,
        kNeck,
        kShoulder,
        kElbow = kShoulder + 2,
        kHip = kElbow + 2,
        kKnee = kHip + 2,
        kAnkle = kKnee + 2,
        kJointCount = kAnkle + 2,
    };

    platform::SceneObject& MakeJoint(Joint joint, const char* name, platform::SceneObject& parent,
                                     platform::Vec3 offset);
    void MakePart(Part p, const char* name, platform::SceneObject& joint,
                  platform::ProceduralMesh mesh, platform::Vec3 offset, platform::Vec3 scale);
    void BuildTorso(platform::SceneObject& hips);
    void BuildArm(platform::SceneObject& spine, FigureSide side);
    void BuildLeg(platform::SceneObject& hips, FigureSide side);

    platform::Animator* FindAnimator();
    void Bind(const std::shared_ptr<const platform::AnimatorController>& controller);
    // Takes down what the target pose is worked out from this frame.
    void Target(const platform::Animator* animator, float deltaTime);
    void Follow(const platform::Animator& animator);
    void StartBlend(float length);
    void Show(float deltaTime);
    // Works out the pose shown from what Target and Show took down, when somebody needs it: the
    // joints, or a blend that starts from it.
    void WorkOutShown() const;
    // Turns the joints to the pose shown, if they do not hold it yet. While nothing draws the
    // frames (headless), the joints are turned only when somebody looks at the figure.
    void PoseJoints() const;
    // Sets the joints from `pose`, all of them or those that differ from the pose they hold.
    void Apply(const FigurePose& pose, bool everyJoint) const;
    void SettleBody();

    // The animators on this object and above it, nearest first; looked for again only when a
    // component or the hierarchy changed.
    std::vector<platform::WeakRef<platform::Animator>> animators_;
    std::uint64_t animatorsAt_[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
    std::array<platform::SceneObject*, kPartCount> parts_{};
    std::array<platform::MeshRenderer*, kPartCount> renderers_{};
    std::array<platform::SceneObject*, kJointCount> joints_{};
    platform::SceneObject* body_ = nullptr;

    FigureTargets targets_;
    std::shared_ptr<const platform::AnimatorController> bound_;
    bool targetsChanged_ = false;
    std::shared_ptr<const FigureMoves::Motions> motions_;  // by the controller's state index
    std::vector<bool> movesBody_;                          // the state's clip has a curve on "Body"
    // The indices of the walk's float parameters, when the controller has both.
    std::optional<std::size_t> speedForward_, speedRight_;

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t playing_ = kNone;
    float lastNormalizedTime_ = 0;
    float ownTime_ = 0;  // clip time of the idle shown without an animator
    bool shownOnce_ = false;
    mutable FigurePose shown_;
    FigurePose from_;
    // What the pose shown is worked out from, until it is: the motion (none for the idle shown
    // without an animator), its moment, and the blend's weight if one is under way.
    struct ShownFrom {
        const FigureMotion* motion = nullptr;
        FigureMotion::Moment moment;
        bool blending = false;
        float weight = 1;
    };
    ShownFrom shownFrom_;
    mutable bool shownDue_ = false;
    mutable FigurePose posed_;  // what the joints hold
    mutable bool poseDue_ = false, everyJointDue_ = false;
    platform::Vec3 bodyFromPosition_;
    platform::Quat bodyFromRotation_;
    float blendElapsed_ = 0, blendLength_ = 0;
};

}  // namespace kickrally
