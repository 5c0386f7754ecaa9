/*
 * Builds a humanoid from simple meshes hung on a tree of joints and poses it each frame from the
 * animator's state, or from an idle of its own when there is no animator with a controller. Each
 * LateUpdate takes down which motion, moment and blend weight apply, without working out the pose.
 * The pose is worked out and the joints turned when frames are drawn, or when a caller asks for a
 * part, the body or a limb's end. That is why const methods write the mutable pose caches. A
 * change of state blends from the pose last shown, and the body fades back upright on the same
 * timing.
 */
#include "figure/character_figure.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "figure/figure_cycles.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/engine.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace kickrally {

using platform::Animator;
using platform::MeshRenderer;
using platform::ProceduralMesh;
using platform::Quat;
using platform::Rgba;
using platform::SceneObject;
using platform::Vec3;
using Skeleton = FigureSkeleton;

namespace {

// Both the point where the figure's own idle time wraps and the clip length passed on with it, so
// the two agree.
constexpr float kIdleLength = 2;
constexpr Rgba kEyeColor{0.08f, 0.06f, 0.06f};

// Bare parts fall to the default: neck, head, lower arms, hands and shins. A part added to the
// enumeration takes the skin colour too until it gets a case here.
Rgba ColorOf(CharacterFigure::Part part, const CharacterFigure::Look& look) {
    using P = CharacterFigure::Part;
    switch (part) {
        case P::Torso:
        case P::UpperArmRight:
        case P::UpperArmLeft:
            return look.shirt;
        case P::Hips:
        case P::ThighRight:
        case P::ThighLeft:
            return look.shorts;
        case P::Hair:
            return look.hair;
        case P::FootRight:
        case P::FootLeft:
            return look.shoes;
        default:
            return look.skin;
    }
}

// The right side's part, or the left one's that follows it in the enumeration.
CharacterFigure::Part Sided(CharacterFigure::Part right, FigureSide side) {
    // Holds only while each Right enumerator of Part is directly followed by its Left one.
    return static_cast<CharacterFigure::Part>(static_cast<int>(right) + FigurePose::Index(side));
}

const char* SidedName(FigureSide side, const char* right, const char* left) {
    return side == FigureSide::Right ? right : left;
}

// Eases in and out: 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1. Callers keep t
// below 1 by testing that the blend is still running.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

// Building.

void CharacterFigure::Awake() {
    Build();
}

void CharacterFigure::Build() {
    if (built()) {
        return;
    }
    platform::Engine& e = gameObject().engine();
    SceneObject& rig = e.CreateObject("Rig", &gameObject());
    // The hip height sits on the rig, so that the body's own upright rest is a zero position and
    // no rotation, which is what SettleBody fades back to.
    rig.SetLocalPosition({0, Skeleton::kHipHeight, 0});
    body_ = &e.CreateObject("Body", &rig);
    SceneObject& hips = MakeJoint(kHips, "HipsJoint", *body_, {});
    MakePart(Part::Hips, "Hips", hips, ProceduralMesh::Box(), {0, -0.03f, 0},
             {0.34f, 0.17f, 0.21f});
    BuildTorso(hips);
    BuildLeg(hips, FigureSide::Right);
    BuildLeg(hips, FigureSide::Left);
    renderers_[static_cast<std::size_t>(Part::Torso)]->castShadows = true;
    // Picks up a look set before the figure existed, when there were no renderers to colour.
    ApplyLook();
    shown_ = figure_cycles::Idle({});
    // No joint has been turned yet, so comparing with `posed_` would say nothing about what the
    // joints hold; all of them are set.
    Apply(shown_, true);
}

// Joints carry position and rotation but no scale. The stretched shapes hang beside the next joint
// rather than above it, so a limb's proportions do not distort what follows it.
SceneObject& CharacterFigure::MakeJoint(Joint joint, const char* name, SceneObject& parent,
                                        Vec3 offset) {
    SceneObject& o = gameObject().engine().CreateObject(name, &parent);
    o.SetLocalPosition(offset);
    joints_[joint] = &o;
    return o;
}

void CharacterFigure::MakePart(Part p, const char* name, SceneObject& joint, ProceduralMesh mesh,
                               Vec3 offset, Vec3 scale) {
    SceneObject& o = gameObject().engine().CreateObject(name, &joint);
    o.SetLocalPosition(offset);
    o.SetLocalScale(scale);
    auto& renderer = o.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) { r.mesh = mesh; });
    parts_[static_cast<std::size_t>(p)] = &o;
    renderers_[static_cast<std::size_t>(p)] = &renderer;
}

// The arms hang from the spine and the head from the neck, so bending the spine carries them
// along, while the legs hang from the hips and stay out of it.
void CharacterFigure::BuildTorso(SceneObject& hips) {
    SceneObject& spine = MakeJoint(kSpine, "SpineJoint", hips, Skeleton::kSpine);
    MakePart(Part::Torso, "Torso", spine, ProceduralMesh::Box(), {0, 0.24f, 0},
             {0.38f, 0.46f, 0.22f});
    SceneObject& neck = MakeJoint(kNeck, "NeckJoint", spine, Skeleton::kNeck);
    const Vec3 head = Skeleton::kHeadCentre;
    MakePart(Part::Neck, "Neck", neck, ProceduralMesh::Cylinder(), {0, 0.01f, 0},
             {0.1f, 0.05f, 0.1f});
    MakePart(Part::Head, "Head", neck, ProceduralMesh::Sphere(), head, {0.25f, 0.28f, 0.26f});
    MakePart(Part::Hair, "Hair", neck, ProceduralMesh::Sphere(), head + Vec3{0, 0.05f, -0.02f},
             {0.27f, 0.22f, 0.28f});
    for (FigureSide side : {FigureSide::Right, FigureSide::Left}) {
        // The eyes are not entered among the parts, so ApplyLook never recolours them.
        SceneObject& eye =
            gameObject().engine().CreateObject(SidedName(side, "Eye.R", "Eye.L"), &neck);
        eye.SetLocalPosition(head + Skeleton::OnSide({0.055f, 0.02f, 0.115f}, side));
        eye.SetLocalScale(Vec3::One() * 0.035f);
        eye.AddComponentWith<MeshRenderer>([](MeshRenderer& r) {
            r.mesh = ProceduralMesh::Sphere();
            r.SetColor(kEyeColor);
        });
        BuildArm(spine, side);
    }
}

void CharacterFigure::BuildArm(SceneObject& spine, FigureSide side) {
    const std::size_t i = FigurePose::Index(side);
    // Left joints follow right ones in the Joint enumeration: with kElbow at 5, the right elbow is
    // 5 and the left one 6.
    SceneObject& shoulder =
        MakeJoint(static_cast<Joint>(kShoulder + i), SidedName(side, "Shoulder.R", "Shoulder.L"),
                  spine, Skeleton::OnSide(Skeleton::kShoulder, side));
    MakePart(Sided(Part::UpperArmRight, side), SidedName(side, "UpperArm.R", "UpperArm.L"),
             shoulder, ProceduralMesh::Capsule(), {0, -0.14f, 0}, {0.1f, 0.15f, 0.1f});
    SceneObject& elbow =
        MakeJoint(static_cast<Joint>(kElbow + i), SidedName(side, "Elbow.R", "Elbow.L"), shoulder,
                  {0, -Skeleton::kUpperArm, 0});
    MakePart(Sided(Part::LowerArmRight, side), SidedName(side, "LowerArm.R", "LowerArm.L"), elbow,
             ProceduralMesh::Capsule(), {0, -0.12f, 0}, {0.085f, 0.13f, 0.085f});
    // The hand has no joint of its own; it sits a forearm's length below the elbow and turns with
    // it. The foot, by contrast, hangs from an ankle joint.
    MakePart(Sided(Part::HandRight, side), SidedName(side, "Hand.R", "Hand.L"), elbow,
             ProceduralMesh::Sphere(), {0, -Skeleton::kForearm, 0}, Vec3::One() * 0.095f);
}

void CharacterFigure::BuildLeg(SceneObject& hips, FigureSide side) {
    const std::size_t i = FigurePose::Index(side);
    SceneObject& hip = MakeJoint(static_cast<Joint>(kHip + i), SidedName(side, "Hip.R", "Hip.L"),
                                 hips, Skeleton::OnSide(Skeleton::kHipJoint, side));
    MakePart(Sided(Part::ThighRight, side), SidedName(side, "Thigh.R", "Thigh.L"), hip,
             ProceduralMesh::Capsule(), {0, -0.21f, 0}, {0.15f, 0.23f, 0.15f});
    // Placed a thigh's length below the hip, so turning the hip swings the knee and everything
    // under it.
    SceneObject& knee =
        MakeJoint(static_cast<Joint>(kKnee + i), SidedName(side, "Knee.R", "Knee.L"), hip,
                  {0, -Skeleton::kThigh, 0});
    MakePart(Sided(Part::ShinRight, side), SidedName(side, "Shin.R", "Shin.L"), knee,
             ProceduralMesh::Capsule(), {0, -0.2f, 0}, {0.115f, 0.21f, 0.115f});
    SceneObject& ankle =
        MakeJoint(static_cast<Joint>(kAnkle + i), SidedName(side, "Ankle.R", "Ankle.L"), knee,
                  {0, -Skeleton::kShin, 0});
    MakePart(Sided(Part::FootRight, side), SidedName(side, "Foot.R", "Foot.L"), ankle,
             ProceduralMesh::Box(), Skeleton::kFootCentre, {0.12f, 0.08f, 0.26f});
}

// Looks and strike points.

void CharacterFigure::ApplyLook() {
    for (std::size_t i = 0; i < kPartCount; ++i) {
        if (renderers_[i]) {
            renderers_[i]->SetColor(ColorOf(static_cast<Part>(i), look));
        }
    }
}

void CharacterFigure::SetLook(const Look& newLook) {
    look = newLook;
    ApplyLook();
}

// Only marks the moves as out of date. Target rebuilds them on its next run with a controller, so
// setting several points in one frame costs one rebuild.
void CharacterFigure::SetStrikePoint(Attacks attack, Vec3 point) {
    targets_.strike(attack) = point;
    targetsChanged_ = true;
}

void CharacterFigure::SetServePoint(Vec3 point) {
    targets_.serve = point;
    targetsChanged_ = true;
}

Vec3 CharacterFigure::LimbEnd(FigureLimb limb, FigureSide side) const {
    // The knee is read straight from its joint, without part(), so the joints must be brought up
    // to date first. The other limbs ask again through part(), which then has nothing left to do.
    PoseJoints();
    const std::size_t i = FigurePose::Index(side);
    switch (limb) {
        case FigureLimb::Head:
            return part(Part::Head)->position();
        case FigureLimb::Hand:
            return part(Sided(Part::HandRight, side))->position();
        case FigureLimb::Knee:
            return joints_[kKnee + i]->position();
        case FigureLimb::Foot:
            return part(Sided(Part::FootRight, side))->position();
    }
    return {};
}

// Posing.

void CharacterFigure::LateUpdate() {
    if (!built()) {
        return;
    }
    const float dt = gameObject().engine().clock().deltaTime();
    Animator* animator = FindAnimator();
    // Target comes first because it may start a blend and reset its clock; Show then advances that
    // clock by this frame, and SettleBody reads the result.
    Target(animator, dt);
    Show(dt);
    SettleBody();
}

Animator* CharacterFigure::FindAnimator() {
    const platform::Engine& engine = gameObject().engine();
    // The stored versions start at the largest 64-bit value, so that the first call searches.
    // Later calls reuse the list until a component or the hierarchy changes.
    if (animatorsAt_[0] != engine.componentListVersion() ||
        animatorsAt_[1] != engine.hierarchyVersion()) {
        animatorsAt_[0] = engine.componentListVersion();
        animatorsAt_[1] = engine.hierarchyVersion();
        animators_.clear();
        // Whether an animator is enabled is not part of the cached search; it is checked below on
        // each call, since it can change without the list doing so.
        for (SceneObject* o = &gameObject(); o; o = o->parent()) {
            if (Animator* a = o->GetComponent<Animator>()) {
                animators_.push_back(a->handleAs<Animator>());
            }
        }
    }
    // A template carries a switched-off animator of its own; the character's is the one playing.
    for (const platform::WeakRef<Animator>& ref : animators_) {
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) {
            return a;
        }
    }
    return nullptr;
}

void CharacterFigure::Bind(const std::shared_ptr<const platform::AnimatorController>& controller) {
    WorkOutShown();  // from the moves about to be let go
    bound_ = controller;
    targetsChanged_ = false;
    // `shownFrom_.motion` points into the moves replaced here. With the shown pose already worked
    // out above, that pointer is not read again before Target sets a new one.
    motions_ = FigureMoves::ForController(controller, targets_);
    movesBody_.clear();
    // Filled in state order, so that `playing_` indexes this list and the motions alike.
    for (const platform::AnimatorState& state : controller->states()) {
        movesBody_.push_back(std::any_of(state.curves.begin(), state.curves.end(),
                                         [](const auto& c) { return c.object() == "Body"; }));
    }
    auto floatParameter = [&](std::string_view name) -> std::optional<std::size_t> {
        const std::optional<std::size_t> index = controller->FindParameter(name);
        if (index &&
            controller->parameters()[*index].kind == platform::AnimatorParameterKind::Float) {
            return index;
        }
        return std::nullopt;
    };
    speedForward_ = floatParameter("speedForward");
    speedRight_ = floatParameter("speedRight");
    // Both or neither: Target tests only `speedForward_` before reading the two of them.
    if (!speedForward_ || !speedRight_) {
        speedForward_.reset();
        speedRight_.reset();
    }
    // A state index from the former controller means nothing in the new one. Clearing it makes
    // Follow look the state up again and start a blend.
    playing_ = kNone;
}

void CharacterFigure::Target(const Animator* animator, float deltaTime) {
    if (!animator || !animator->controller()) {
        // Blends once, on losing the controller or on the first frame; later frames just let the
        // idle run on.
        if (playing_ != kNone || !shownOnce_) {
            playing_ = kNone;
            StartBlend(kBlendSeconds);
        }
        // Wraps at the idle's length: 1.95 s plus a frame of 0.1 s becomes 0.05 s.
        ownTime_ = std::fmod(ownTime_ + deltaTime, kIdleLength);
        // No motion stands for the figure's own idle, which WorkOutShown then takes from the
        // cycles.
        shownFrom_.motion = nullptr;
        shownFrom_.moment = {ownTime_, kIdleLength};
        return;
    }
    if (animator->controller() != bound_ || targetsChanged_) {
        Bind(animator->controller());
    }
    // Sets `playing_` to a valid index, which the lines below rely on.
    Follow(*animator);
    const platform::AnimatorState& state = bound_->state(playing_);
    FigureMotion::Moment moment{animator->clipTime(), state.length};
    if (speedForward_) {
        moment.speedForward = animator->FloatAt(*speedForward_);
        moment.speedRight = animator->FloatAt(*speedRight_);
    }
    shownFrom_.motion = &(*motions_)[playing_];
    shownFrom_.moment = moment;
}

void CharacterFigure::Follow(const Animator& animator) {
    const std::string& name = animator.currentStateName();
    const float normalized = animator.normalizedTime();
    // A state entered again (from "any") starts its clip over: that is a change too.
    bool same = playing_ != kNone && bound_->state(playing_).name == name &&
                normalized >= lastNormalizedTime_;
    // Noted even when the state has changed, so that the next frame compares with the new state's
    // time. A fall from 0.8 to 0.1 under the same name counts as a restart.
    lastNormalizedTime_ = normalized;
    if (same) {
        return;
    }
    // A name the controller does not know is shown as its default state.
    playing_ = bound_->FindState(name).value_or(bound_->defaultState());
    // A strike's blend is over before its contact, so the limb is on the ball then.
    float contact = (*motions_)[playing_].contact();
    // A contact at 0.1 shortens the blend to 0.08; from about 0.19 on, the full 0.15 fits. A
    // motion with no contact above zero takes the full length.
    StartBlend(contact > 0 ? std::min(kBlendSeconds, 0.8f * contact) : kBlendSeconds);
}

void CharacterFigure::StartBlend(float length) {
    // The pose may still be pending from the last frame, and `shown_` must hold it before it is
    // copied. A blend cut short by another therefore goes on from the mixed pose, without a jump.
    WorkOutShown();
    from_ = shown_;
    // Kept for SettleBody, in case the state being left had moved the body.
    bodyFromPosition_ = body_->localPosition();
    bodyFromRotation_ = body_->localRotation();
    blendElapsed_ = 0;
    // The very first pose is shown as it is: there is nothing on screen to fade from.
    blendLength_ = shownOnce_ ? length : 0;
}

void CharacterFigure::Show(float deltaTime) {
    blendElapsed_ += deltaTime;
    shownFrom_.blending = blendElapsed_ < blendLength_;
    // The division happens only while blending, so a blend of zero length goes straight to full
    // weight. At 0.05 s of 0.15 s the weight is about 0.26.
    shownFrom_.weight = shownFrom_.blending ? Smooth(blendElapsed_ / blendLength_) : 1;
    shownDue_ = true;
    // Stays set until PoseJoints uses it up, however many undrawn frames pass in between.
    everyJointDue_ = everyJointDue_ || !shownOnce_;
    shownOnce_ = true;
    poseDue_ = true;
    if (gameObject().engine().drawing()) {
        PoseJoints();
    }
}

void CharacterFigure::WorkOutShown() const {
    if (!shownDue_) {
        return;
    }
    shownDue_ = false;
    // The pose depends on the blend's start, the moment and the weight, not on the frame before,
    // so frames nobody looked at can be skipped without changing the result.
    const FigurePose target = shownFrom_.motion ? shownFrom_.motion->At(shownFrom_.moment)
                                                : figure_cycles::Idle(shownFrom_.moment);
    shown_ = shownFrom_.blending ? FigurePose::Lerp(from_, target, shownFrom_.weight) : target;
}

void CharacterFigure::PoseJoints() const {
    if (!poseDue_) {
        return;
    }
    poseDue_ = false;
    WorkOutShown();
    // The request to set every joint is used up here; later poses turn only the joints that
    // differ.
    Apply(shown_, std::exchange(everyJointDue_, false));
}

// The comparison trusts `posed_` to match the joints, so these joints must not be turned anywhere
// else, or a needed turn could be skipped.
void CharacterFigure::Apply(const FigurePose& pose, bool everyJoint) const {
    // Only the joints whose angles changed since the pose they hold are turned: a standing
    // figure moves its back and arms, not its knees.
    const FigurePose& was = posed_;
    auto turn = [everyJoint](SceneObject* joint, Vec3 angles, Vec3 before) {
        if (everyJoint || angles != before) {
            joint->SetLocalEulerAngles(angles);
        }
    };
    // The hips joint was made at zero offset from the body, so the shift is its whole local
    // position.
    if (everyJoint || pose.hipsShift != was.hipsShift) {
        joints_[kHips]->SetLocalPosition(pose.hipsShift);
    }
    turn(joints_[kHips], pose.hips, was.hips);
    turn(joints_[kSpine], pose.spine, was.spine);
    turn(joints_[kNeck], pose.head, was.head);
    for (std::size_t i = 0; i < 2; ++i) {
        turn(joints_[kShoulder + i], pose.shoulder[i], was.shoulder[i]);
        turn(joints_[kElbow + i], pose.elbow[i], was.elbow[i]);
        turn(joints_[kHip + i], pose.hip[i], was.hip[i]);
        turn(joints_[kKnee + i], pose.knee[i], was.knee[i]);
        turn(joints_[kAnkle + i], pose.ankle[i], was.ankle[i]);
    }
    // Must come last: `was` refers to `posed_` itself, and writing it earlier would make every
    // joint look unchanged.
    posed_ = pose;
}

void CharacterFigure::SettleBody() {
    // The dive's curve owns the body while it plays. A dive cut short would leave it lying, so
    // whenever the state playing does not move it, it fades back upright with the pose.
    if (playing_ != kNone && movesBody_[playing_]) {
        return;
    }
    // Already at rest, as in most frames without a dive behind them, so the transform is left
    // untouched.
    if (body_->localPosition() == Vec3{} && body_->localRotation() == Quat::Identity()) {
        return;
    }
    // The same clock and easing as the pose in Show, so the body and the limbs arrive together;
    // once the blend is over the weight is 1 and the body is put at rest.
    float w = blendElapsed_ < blendLength_ ? Smooth(blendElapsed_ / blendLength_) : 1;
    body_->SetLocalPosition(Vec3::Lerp(bodyFromPosition_, {}, w));
    body_->SetLocalRotation(Quat::Nlerp(bodyFromRotation_, {}, w));
}

}  // namespace kickrally
