#include "progression/progression_bar_controller.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/timed_routines.hpp"
#include "platform/clock.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

void ProgressionBarController::SetupBar(const TournamentConfig& tournament) {
    currentMatches = &tournament.matches;
    for (ProgressionIcon* icon : icons) {
        icon->Disable();
    }
    std::size_t next = 0;
    for (const MatchConfig& match : tournament.matches) {
        if (match.type == MatchType::Bonus || next >= icons.size()) {
            continue;
        }
        const std::string name = match.characterConfig && !match.characterConfig->names.empty()
                                     ? match.characterConfig->names[0]
                                     : std::string();
        icons[next++]->Setup(match, name);
    }
    for (std::size_t i = 0; trackLength > 0 && i < next; ++i) {
        platform::SceneObject& icon = icons[i]->gameObject();
        const float share = next > 1 ? static_cast<float>(i) / static_cast<float>(next - 1) : 0;
        icon.SetLocalPosition({trackLength * (share - 0.5f), icon.localPosition().y, 0});
    }
    if (fill) {
        fill->fillAmount = 0;
    }
}

void ProgressionBarController::SetCurrentBarConfig(const MatchConfig* currentMatch) {
    if (!currentMatches && LevelManager::currentTournament) {
        SetupBar(*LevelManager::currentTournament);
    }
    if (!currentMatches) {
        return;
    }
    const int n = OpponentCount();
    const int k = std::max(IconOf(currentMatch) - 1, 0);
    for (int i = 0; i < k; ++i) {
        if (ProgressionIcon* icon = Icon(i)) {
            icon->SetDefeated(true);
            icon->SetAsCurrent(false);
        }
    }
    if (ProgressionIcon* icon = Icon(k)) {
        icon->SetAsCurrent(true);
    }
    if (fill) {
        fill->fillAmount = Share(k, n - 1);
    }
    bool bonus = currentMatch && currentMatch->type == MatchType::Bonus;
    gameObject().SetActive(!bonus);
    if (bonus) {
        onFinishBarAnimation.Raise();
    }
}

void ProgressionBarController::UpdateBar(const MatchConfig*, const MatchConfig* currentMatch) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    const int r = IconOf(currentMatch);
    animation_.Stop();
    animation_ = StartRoutine(VictoryAnimation(std::max(r - 1, 0), std::max(r, 0)));
}

// Both the set-up and the animation put opponent k at k / (n - 1) of the bar, so the victory
// ends where the next set-up starts (dividing the animation by n - 2 would fill the bar of a
// three-match tournament after its first win and leave it past the end after the second).
platform::Routine ProgressionBarController::VictoryAnimation(int from, int to) {
    const int n = OpponentCount();
    co_await TimedRoutines::WaitGameTime(0.1f);
    if (to > 0) {
        if (ProgressionIcon* icon = Icon(from)) {
            icon->SetDefeated(true);
        }
    }
    co_await TimedRoutines::WaitGameTime(0.1f);
    co_await AnimateFill(Share(from, n - 1), Share(to, n - 1));
    co_await TimedRoutines::WaitGameTime(0.25f);
    if (ProgressionIcon* icon = Icon(from)) {
        icon->SetAsCurrent(false);
    }
    if (ProgressionIcon* icon = Icon(to)) {
        icon->SetAsCurrent(true);
    }
    onFinishBarAnimation.Raise();
}

platform::Routine ProgressionBarController::AnimateFill(float from, float to) {
    const platform::Clock& clock = engine().clock();
    const float start = clock.time();
    // A duration of zero or less skips the loop, and with it the division by the duration.
    while (clock.time() < start + animationDuration) {
        if (fill) {
            fill->fillAmount = std::lerp(from, to, (clock.time() - start) / animationDuration);
        }
        co_await platform::NextFrame{};
    }
    // The last frame of the loop falls short of the end, so the exact value is set here.
    if (fill) {
        fill->fillAmount = to;
    }
}

// The icons stand for the opponents only, so a match is marked on the icon of its opponent: the
// number of opponents before it in the tournament. Counting the list's bonus entries too would
// mark the opponent after a bonus stage beaten before the user has met them.
int ProgressionBarController::IconOf(const MatchConfig* match) const {
    if (!match || !currentMatches) {
        return -1;
    }
    int opponentsBefore = 0;
    for (const MatchConfig& entry : *currentMatches) {
        if (entry.matchId == match->matchId) {
            return opponentsBefore;
        }
        if (entry.type != MatchType::Bonus) {
            ++opponentsBefore;
        }
    }
    return -1;
}

int ProgressionBarController::OpponentCount() const {
    if (!currentMatches) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(currentMatches->begin(), currentMatches->end(),
                      [](const MatchConfig& m) { return m.type != MatchType::Bonus; }));
}

float ProgressionBarController::Share(int index, int denominator) {
    // A tournament of one match gives a denominator of 0, raised to 1 here, so its share is 0 / 1
    // = 0.
    return std::clamp(static_cast<float>(index) / static_cast<float>(std::max(denominator, 1)),
                      0.0f, 1.0f);
}

ProgressionIcon* ProgressionBarController::Icon(int index) const {
    return index >= 0 && index < static_cast<int>(icons.size()) ? icons[index] : nullptr;
}

}  // namespace kickrally
