/*
 * Turns the static rally events of `GlobalManager` into short texts that a test can count or
 * compare once the match is over. `Awake` hooks the handlers up and `OnDestroy` takes off those
 * added with `+=`. Numbers are checked along two paths that meet in `Note`: `Update` samples the
 * ball each frame, while the landing handler checks the predicted values as they are announced.
 * Nothing here fails a test by itself; the public lists are left for the test to judge.
 */
#pragma once
// Watches whole matches from outside: writes down every rally event in the order it happens,
// the time scale at each serve, and whether the ball's position or velocity ever stopped being
// a finite number. It outlives scene loads, so one recorder sees a match from its first serve.

#include <string>
#include <vector>

#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "platform/component.hpp"
#include "platform/engine.hpp"
#include "platform/rigidbody.hpp"

namespace kickrally::scenario_test {

// The lists only grow, so a second match seen by the same recorder adds to the first. Entry n of
// `timeScalesAtServes` belongs to the nth "serve" text in `events`, because `Serve` writes both
// together.
class RallyRecorder : public platform::Component {
  public:
    std::vector<std::string> events;
    std::vector<float> timeScalesAtServes;
    std::vector<std::string> nonFinite;

    void Awake() override {
        engine().DontDestroyOnLoad(gameObject());
        // Inserted at 0 instead of appended, so that "hit" is written before handlers further back
        // raise events of their own. The serve events below are hooked up the same way.
        GlobalManager::onPlayerHitBall.Insert(Bind(this, &RallyRecorder::OnHit), this, 0);
        GlobalManager::onEnemyHitBall += Bind(this, &RallyRecorder::OnHit);
        GlobalManager::onBallCalculatedPosition += Bind(this, &RallyRecorder::OnLanding);
        GlobalManager::onBallHitGround += Bind(this, &RallyRecorder::OnGround);
        GlobalManager::onPlayerScore += Bind(this, &RallyRecorder::OnUserPoint);
        GlobalManager::onEnemyScore += Bind(this, &RallyRecorder::OnOpponentPoint);
        GlobalManager::putPlayerToServe.Insert(Bind(this, &RallyRecorder::OnUserServes), this, 0);
        GlobalManager::putEnemyToServe.Insert(Bind(this, &RallyRecorder::OnOpponentServes), this,
                                              0);
        GlobalManager::onPlayerWin += Bind(this, &RallyRecorder::OnWin);
        GlobalManager::onPlayerLose += Bind(this, &RallyRecorder::OnLoss);
    }

    // The events are static and outlive this object. Each `-=` builds the same object and method
    // pair that `Awake` added, which is how the handler is found again.
    void OnDestroy() override {
        GlobalManager::onEnemyHitBall -= Bind(this, &RallyRecorder::OnHit);
        GlobalManager::onBallCalculatedPosition -= Bind(this, &RallyRecorder::OnLanding);
        GlobalManager::onBallHitGround -= Bind(this, &RallyRecorder::OnGround);
        GlobalManager::onPlayerScore -= Bind(this, &RallyRecorder::OnUserPoint);
        GlobalManager::onEnemyScore -= Bind(this, &RallyRecorder::OnOpponentPoint);
        GlobalManager::onPlayerWin -= Bind(this, &RallyRecorder::OnWin);
        GlobalManager::onPlayerLose -= Bind(this, &RallyRecorder::OnLoss);
    }

    void Update() override {
        platform::SceneObject* ball = engine().Find("Ball");
        // Scenes without a ball are normal for a recorder that lives through scene loads, so those
        // frames are passed over.
        if (!ball) {
            return;
        }
        Note(ball->position(), "position");
        if (auto* body = ball->GetComponent<platform::Rigidbody>()) {
            Note(body->velocity(), "velocity");
        }
    }

  private:
    // Serves both the user's and the opponent's hit event, so the text does not tell who kicked.
    void OnHit(Vec2, float) { events.push_back("hit"); }
    void OnLanding(BallBehaviour*, Vec3 position, Vec3 velocity, float, bool, bool) {
        events.push_back("landing");
        Note(position, "predicted landing");
        Note(velocity, "launch velocity");
    }
    void OnGround(BallBehaviour*) { events.push_back("ground"); }
    void OnUserPoint(bool) { events.push_back("point user"); }
    void OnOpponentPoint(bool) { events.push_back("point opponent"); }
    void OnUserServes() { Serve("serve user"); }
    void OnOpponentServes() { Serve("serve opponent"); }
    void OnWin() { events.push_back("win"); }
    void OnLoss() { events.push_back("loss"); }

    void Serve(const char* who) {
        events.push_back(who);
        timeScalesAtServes.push_back(platform::Time::timeScale());
    }
    // Adds one line per bad value and call, so a ball that stays broken adds up to two lines a
    // frame, for example "position at frame 120" and "velocity at frame 120". An empty list means
    // that every checked value was finite.
    void Note(Vec3 v, const char* what) {
        if (!v.IsFinite()) {
            nonFinite.push_back(std::string(what) + " at frame " +
                                std::to_string(platform::Time::frameCount()));
        }
    }
};

}  // namespace kickrally::scenario_test
