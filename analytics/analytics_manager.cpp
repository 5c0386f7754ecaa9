/*
 * Routes every public Log call two ways: to the analytics service client, when there is one, and
 * to SocialEventsManager. Level events pass through Progression, and currency, life and custom
 * resources through Resource. The two clients are static and belong to the surviving instance,
 * whose Awake creates them and whose OnDestroy drops them. The Log methods can therefore be called
 * without an instance: the analytics half is then skipped, while the SocialEventsManager call is
 * still made. The recording choice lives in the settings store and is copied to the clients
 * whenever it is set.
 */
#include "analytics/analytics_manager.hpp"

#include <string>
#include <utility>

#include "analytics/social_events_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace kickrally {
namespace {

using platform::AppEventParameters;
using platform::ProgressionStatus;
using platform::ResourceFlow;

// Builds the label for a level in progression events: 3 becomes "Level 3". Changing the wording
// changes the names under which progress is recorded.
std::string Level(int level) {
    return "Level " + std::to_string(level);
}

std::string Chapter(int chapter) {
    return "Chapter " + std::to_string(chapter);
}

}  // namespace

// Only 0 and 1 are the setting's values; anything else (a text such as "off", another number)
// is read as the default, recording on, with one warning a run.
bool AnalyticsManager::IsRecording() {
    const platform::SettingsStore& store = platform::Engine::Get().settings();
    // The fallback of -1 is neither valid value, so a missing key drops through to the default
    // below.
    int value = store.GetInt(kRecordingKey, -1);
    if (value == 0 || value == 1) {
        return value == 1;
    }
    static bool warned = false;
    // HasKey is tested first, so a missing key gives no warning and does not use up the one
    // allowed. The exchange sets the flag in the same step that reads it.
    if (store.HasKey(kRecordingKey) && !std::exchange(warned, true)) {
        platform::Log::Warning(std::string("[Analytics] The stored \"") + kRecordingKey +
                               "\" is neither 0 nor 1; recording, as by default");
    }
    return true;
}

void AnalyticsManager::SetRecording(bool recording) {
    // The choice is stored even when no clients exist; the next Awake reads it back.
    platform::Engine::Get().settings().SetInt(kRecordingKey, recording ? 1 : 0);
    // Testing one pointer covers both, because Awake creates the two clients together and
    // OnDestroy resets them together.
    if (analytics_) {
        analytics_->SetRecording(recording);
        appEvents_->SetRecording(recording);
    }
}

void AnalyticsManager::Awake() {
    // A duplicate must leave before the clients are made, or it would replace those of the first
    // instance.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    IsInstanced = true;
    engine().DontDestroyOnLoad(gameObject());
    analytics_ = std::make_unique<platform::AnalyticsServiceClient>(engine().dataFolder());
    appEvents_ = std::make_unique<platform::AppEventsClient>(engine().dataFolder());
    // Hands the stored choice to the new clients. It also writes the choice back, so a missing or
    // out-of-range setting becomes 1 in the store.
    SetRecording(IsRecording());
}

void AnalyticsManager::Start() {
    SocialEventsManager::StartSDK();
    // Relies on Awake having created the client; there is no null test here.
    analytics_->Initialize();
}

void AnalyticsManager::OnDestroy() {
    // The clients are static, so a duplicate's end must not reset those in use.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    IsInstanced = false;
    analytics_.reset();
    appEvents_.reset();
}

void AnalyticsManager::Progression(ProgressionStatus status, int level) {
    if (analytics_) {
        analytics_->AddProgressionEvent(status, Level(level));
    }
}

// AnalyticVariables passes a tournament id as the chapter and a match id as the level: 2 and 5 are
// recorded as "Chapter 2", "Level 5".
void AnalyticsManager::Progression(ProgressionStatus status, int chapter, int level) {
    if (analytics_) {
        analytics_->AddProgressionEvent(status, Chapter(chapter), Level(level));
    }
}

// The amount is passed on unchanged for both directions. The flow says whether it was gained or
// lost, so callers give a loss as a positive amount.
void AnalyticsManager::Resource(ResourceFlow flow, const std::string& name, float amount,
                                const std::string& type, const std::string& what) {
    if (analytics_) {
        analytics_->AddResourceEvent(flow, name, amount, type, what);
    }
    // The social side has a method per direction instead of a flow argument; whatever is not
    // Source is logged as lost.
    if (flow == ResourceFlow::Source) {
        SocialEventsManager::LogResourceGainedEvent(name, amount, type, what);
    } else {
        SocialEventsManager::LogResourceLostEvent(name, amount, type, what);
    }
}

void AnalyticsManager::LogLevelStartEvent(int level) {
    Progression(ProgressionStatus::Start, level);
    // The social side is told of a level when it starts, not when it is completed.
    SocialEventsManager::LogAchieveLevel(std::to_string(level));
}

void AnalyticsManager::LogLevelStartEvent(int chapter, int level) {
    Progression(ProgressionStatus::Start, chapter, level);
    // Chapter and level are joined into one text, so chapter 2, level 5 is sent as "2/5".
    SocialEventsManager::LogAchieveLevel(std::to_string(chapter) + "/" + std::to_string(level));
}

void AnalyticsManager::LogLevelCompleteEvent(int level) {
    Progression(ProgressionStatus::Complete, level);
    // Completion goes to the social side as a named event with the level as its value; the form
    // with a chapter sends two named parameters instead.
    SocialEventsManager::LogCustomEvent("Level completed", static_cast<double>(level));
}

void AnalyticsManager::LogLevelCompleteEvent(int chapter, int level) {
    Progression(ProgressionStatus::Complete, chapter, level);
    SocialEventsManager::LogCustomEvent("Level completed",
                                        AppEventParameters{{"Chapter", chapter}, {"Level", level}});
}

void AnalyticsManager::LogLevelFailEvent(int level) {
    Progression(ProgressionStatus::Fail, level);
    SocialEventsManager::LogCustomEvent("Level failed", static_cast<double>(level));
}

void AnalyticsManager::LogLevelFailEvent(int chapter, int level) {
    Progression(ProgressionStatus::Fail, chapter, level);
    SocialEventsManager::LogCustomEvent("Level failed",
                                        AppEventParameters{{"Chapter", chapter}, {"Level", level}});
}

void AnalyticsManager::LogCurrencyGainEvent(float amount, const std::string& resourceType,
                                            const std::string& fromWhat) {
    // "Currency" is the fixed resource name, and the kind of currency travels as the type. The
    // life methods below fix both the name and the type.
    Resource(ResourceFlow::Source, "Currency", amount, resourceType, fromWhat);
}

void AnalyticsManager::LogCurrencyUseEvent(float amount, const std::string& resourceType,
                                           const std::string& onWhat) {
    Resource(ResourceFlow::Sink, "Currency", amount, resourceType, onWhat);
}

void AnalyticsManager::LogLifeGainEvent(float amount, const std::string& fromWhat) {
    Resource(ResourceFlow::Source, "Life", amount, "lifepoints", fromWhat);
}

void AnalyticsManager::LogLifeLostEvent(float amount, const std::string& onWhat) {
    Resource(ResourceFlow::Sink, "Life", amount, "lifepoints", onWhat);
}

void AnalyticsManager::LogCustomResourceGainEvent(const std::string& resourceName, float amount,
                                                  const std::string& resourceType,
                                                  const std::string& fromWhat) {
    Resource(ResourceFlow::Source, resourceName, amount, resourceType, fromWhat);
}

void AnalyticsManager::LogCustomResourceLostEvent(const std::string& resourceName, float amount,
                                                  const std::string& resourceType,
                                                  const std::string& onWhat) {
    Resource(ResourceFlow::Sink, resourceName, amount, resourceType, onWhat);
}

// Sends the event with no value at all, which differs from calling the other overload with 0.
void AnalyticsManager::LogCustomEvent(const std::string& eventName) {
    if (analytics_) {
        analytics_->AddDesignEvent(eventName);
    }
    SocialEventsManager::LogCustomEvent(eventName);
}

void AnalyticsManager::LogCustomEvent(const std::string& eventName, float eventValue) {
    if (analytics_) {
        analytics_->AddDesignEvent(eventName, eventValue);
    }
    SocialEventsManager::LogCustomEvent(eventName, static_cast<double>(eventValue));
}

}  // namespace kickrally
