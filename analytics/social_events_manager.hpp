#pragma once
// The thin wrapper around the social network's app-events client: starts it and activates the
// app, and drops events while the client is not initialised.

#include <string>

#include "platform/analytics/app_events_client.hpp"
#include "platform/component.hpp"

namespace kickrally {

class SocialEventsManager : public platform::Component {
  public:
    static void StartSDK();
    static void LogEvent(const std::string& eventName,
                         const platform::AppEventParameters& parameters);
    static void LogAchieveLevel(const std::string& level);
    static void LogResourceGainedEvent(const std::string& resourceName, float amount,
                                       const std::string& resourceType,
                                       const std::string& fromWhat);
    static void LogResourceLostEvent(const std::string& resourceName, float amount,
                                     const std::string& resourceType, const std::string& onWhat);
    static void LogCustomEvent(const std::string& eventName);
    static void LogCustomEvent(const std::string& eventName, double eventValue);
    static void LogCustomEvent(const std::string& eventName,
                               const platform::AppEventParameters& parameters);

    // The application comes back from the background (paused == false).
    void OnApplicationPause(bool paused);

  private:
    static platform::AppEventsClient* ReadyClient();
    static void ActivateWhenInitialised();
};

}  // namespace kickrally
