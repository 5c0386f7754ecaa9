#include "match_aids/keep_original_position.hpp"

#include "platform/scene_object.hpp"

namespace kickrally {

void KeepOriginalPosition::Awake() {
    if (holder) {
        originalRotation = holder->rotation();
    }
    if (ball) {
        originalPosition = gameObject().position() - ball->position();
    }
}

void KeepOriginalPosition::LateUpdate() {
    // After the frame's movement, so it sits where the ball is shown this frame.
    if (holder) {
        holder->SetRotation(originalRotation);
    }
    if (ball) {
        gameObject().SetPosition(ball->position() + originalPosition);
    }
}

}  // namespace kickrally
