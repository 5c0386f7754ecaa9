#pragma once
// The analytics facade: starts the analytics service's client and the social network's
// app-events client at launch, and sends each game event to both in their own vocabulary. Both
// clients only record on this machine; the user can switch the recording off.

#include <memory>
#include <string>

#include "platform/analytics/analytics_service_client.hpp"
#include "platform/analytics/app_events_client.hpp"
#include "platform/component.hpp"

namespace kickrally {

class AnalyticsManager : public platform::Component {
  public:
    // The settings-store key of the user's choice (1 records, 0 does not).
    static constexpr const char* kRecordingKey = "analytics/recording";

    static inline AnalyticsManager* instance = nullptr;
    static inline bool IsInstanced = false;

    // The clients of the surviving instance; none before it exists.
    static platform::AnalyticsServiceClient* analyticsClient() { return analytics_.get(); }
    static platform::AppEventsClient* appEventsClient() { return appEvents_.get(); }

    static bool IsRecording();
    static void SetRecording(bool recording);

    static void LogLevelStartEvent(int level);
    static void LogLevelStartEvent(int chapter, int level);
    static void LogLevelCompleteEvent(int level);
    static void LogLevelCompleteEvent(int chapter, int level);
    static void LogLevelFailEvent(int level);
    static void LogLevelFailEvent(int chapter, int level);
    static void LogCurrencyGainEvent(float amount, const std::string& resourceType,
                                     const std::string& fromWhat);
    static void LogCurrencyUseEvent(float amount, const std::string& resourceType,
                                    const std::string& onWhat);
    static void LogLifeGainEvent(float amount, const std::string& fromWhat);
    static void LogLifeLostEvent(float amount, const std::string& onWhat);
    static void LogCustomResourceGainEvent(const std::string& resourceName, float amount,
                                           const std::string& resourceType,
                                           const std::string& fromWhat);
    static void LogCustomResourceLostEvent(const std::string& resourceName, float amount,
                                           const std::string& resourceType,
                                           const std::string& onWhat);
    static void LogCustomEvent(const std::string& eventName);
    static void LogCustomEvent(const std::string& eventName, float eventValue);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static void Progression(platform::ProgressionStatus status, int level);
    static void Progression(platform::ProgressionStatus status, int chapter, int level);
    static void Resource(platform::ResourceFlow flow, const std::string& name, float amount,
                         const std::string& type, const std::string& what);

    static inline std::unique_ptr<platform::AnalyticsServiceClient> analytics_;
    static inline std::unique_ptr<platform::AppEventsClient> appEvents_;
};

}  // namespace kickrally
