#pragma once
// The social network's app-events client: named app events with a parameter map, recorded as
// JSON lines in "app_events.jsonl" of the data folder. It must be initialised (and the app
// activated) before it takes events.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/analytics/event_log_file.hpp"

namespace platform {

using AppEventValue = std::variant<std::string, std::int32_t, double>;
// In the order the caller gives them.
using AppEventParameters = std::vector<std::pair<std::string, AppEventValue>>;

class AppEventsClient {
  public:
    static constexpr const char* kFileName = "app_events.jsonl";

    explicit AppEventsClient(const std::filesystem::path& dataFolder);

    bool IsInitialized() const { return log_.isOpen(); }
    // Runs `completion` once the attempt is over, whether or not it succeeded.
    void Initialize(const std::function<void()>& completion);
    void ActivateApp();
    void SetRecording(bool recording) { log_.recording = recording; }

    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const AppEventParameters* parameters);

  private:
    EventLogFile log_;
};

}  // namespace platform
