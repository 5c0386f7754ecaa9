#pragma once
// The analytics service's client: progression, resource and design events, recorded as JSON
// lines in "analytics.jsonl" of the data folder. Events before Initialize() are not recorded.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/analytics/event_log_file.hpp"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
// Source: gained; sink: spent.
enum class ResourceFlow { Source, Sink };

class AnalyticsServiceClient {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsServiceClient(const std::filesystem::path& dataFolder);

    // False (with the reason logged) when the file cannot be written; events are then dropped.
    bool Initialize();
    bool initialized() const { return log_.isOpen(); }
    void SetRecording(bool recording) { log_.recording = recording; }

    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::optional<std::string>& progression02 = std::nullopt);
    void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId);
    void AddDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt);

  private:
    EventLogFile log_;
};

}  // namespace platform
