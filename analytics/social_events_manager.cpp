/*
 * Stands between the game's events and the app-events client, which AnalyticsManager owns and this
 * code looks up afresh for each use. StartSDK and a return from the background both activate the
 * app, initializing the client first if it is not ready. The logging methods act only on a client
 * that ReadyClient returns; events that come earlier are dropped, not queued.
 */
#include "analytics/social_events_manager.hpp"

#include "analytics/analytics_manager.hpp"
#include "platform/log.hpp"

namespace kickrally {

using platform::AppEventParameters;

// Returns null both when no client exists and when one exists but is not initialized, so callers
// need a single test.
platform::AppEventsClient* SocialEventsManager::ReadyClient() {
    platform::AppEventsClient* client = AnalyticsManager::appEventsClient();
    return client && client->IsInitialized() ? client : nullptr;
}

void SocialEventsManager::ActivateWhenInitialised() {
    platform::AppEventsClient* client = AnalyticsManager::appEventsClient();
    if (!client) {
        return;
    }
    // The callback captures nothing and asks ReadyClient again, so it holds no pointer to a client
    // that may have been destroyed in the meantime. A client that is gone by then is reported as a
    // failed initialization.
    client->Initialize([] {
        if (platform::AppEventsClient* ready = ReadyClient()) {
            ready->ActivateApp();
            platform::Log::Info("[SocialEventsManager] App events client initialised");
        } else {
            platform::Log::Error(
                "[SocialEventsManager] Failed to initialise the app events client");
        }
    });
}

void SocialEventsManager::StartSDK() {
    if (platform::AppEventsClient* client = ReadyClient()) {
        platform::Log::Info("[SocialEventsManager] App events client already initialised");
        client->ActivateApp();
        return;
    }
    ActivateWhenInitialised();
}

// Going to the background does nothing. Coming back activates the app again, or starts another
// initialization if the earlier one has not succeeded.
void SocialEventsManager::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    if (platform::AppEventsClient* client = ReadyClient()) {
        client->ActivateApp();
    } else {
        ActivateWhenInitialised();
    }
}

// Reports a dropped event in the log. The level and resource methods test ReadyClient before they
// call it, so their events are dropped without that line.
void SocialEventsManager::LogEvent(const std::string& eventName,
                                   const AppEventParameters& parameters) {
    platform::AppEventsClient* client = ReadyClient();
    if (!client) {
        platform::Log::Info("[SocialEventsManager] Event \"" + eventName +
                            "\" dropped: the app events client is not initialised");
        return;
    }
    client->LogAppEvent(eventName, std::nullopt, &parameters);
}

void SocialEventsManager::LogAchieveLevel(const std::string& level) {
    if (ReadyClient()) {
        LogEvent("fb_mobile_level_achieved", {{"fb_level", level}});
    }
}

void SocialEventsManager::LogResourceGainedEvent(const std::string& resourceName, float amount,
                                                 const std::string& resourceType,
                                                 const std::string& fromWhat) {
    if (ReadyClient()) {
        LogEvent("Resource Gained", {{"Resource Name", resourceName},
                                     {"Amount", static_cast<double>(amount)},
                                     {"Resource Type", resourceType},
                                     {"From What", fromWhat}});
    }
}

void SocialEventsManager::LogResourceLostEvent(const std::string& resourceName, float amount,
                                               const std::string& resourceType,
                                               const std::string& onWhat) {
    if (ReadyClient()) {
        LogEvent("Resource Lost", {{"Resource Name", resourceName},
                                   {"Amount", static_cast<double>(amount)},
                                   {"Resource Type", resourceType},
                                   {"On What", onWhat}});
    }
}

// Passes a null parameter pointer, meaning an event without parameters.
void SocialEventsManager::LogCustomEvent(const std::string& eventName) {
    if (platform::AppEventsClient* client = ReadyClient()) {
        client->LogAppEvent(eventName, std::nullopt, nullptr);
    }
}

// The number goes in as the parameter "Value"; the optional second argument of LogAppEvent stays
// empty here as in the other calls.
void SocialEventsManager::LogCustomEvent(const std::string& eventName, double eventValue) {
    if (platform::AppEventsClient* client = ReadyClient()) {
        AppEventParameters parameters{{"Value", eventValue}};
        client->LogAppEvent(eventName, std::nullopt, &parameters);
    }
}

void SocialEventsManager::LogCustomEvent(const std::string& eventName,
                                         const AppEventParameters& parameters) {
    if (platform::AppEventsClient* client = ReadyClient()) {
        client->LogAppEvent(eventName, std::nullopt, &parameters);
    }
}

}  // namespace kickrally
