/*
 * Writes app events as JSON lines through the event log; calls made before Initialize has opened
 * the file are dropped.
 */
#include "platform/analytics/app_events_client.hpp"

#include "platform/log.hpp"

namespace platform {

AppEventsClient::AppEventsClient(const std::filesystem::path& dataFolder)
    : log_(dataFolder / kFileName) {}

// A failure is only logged, so a caller waiting for completion must ask IsInitialized whether
// events will be kept.
void AppEventsClient::Initialize(const std::function<void()>& completion) {
    std::string error;
    if (!log_.isOpen() && !log_.Open(error)) {
        Log::Warning("[AppEvents] Cannot record app events in " + log_.file().string() + " (" +
                     error + ")");
    }
    if (completion) {
        completion();
    }
}

void AppEventsClient::ActivateApp() {
    log_.Write({{"event", "activate_app"}});
}

void AppEventsClient::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                  const AppEventParameters* parameters) {
    nlohmann::ordered_json record = {{"event", eventName}};
    if (valueToSum) {
        record["valueToSum"] = *valueToSum;
    }
    if (parameters) {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *parameters) {
            // The visit writes the value with its own type, so a number is not turned into text; a
            // repeated key keeps its last value.
            std::visit([&, &key = key](const auto& v) { map[key] = v; }, value);
        }
        record["parameters"] = std::move(map);
    }
    log_.Write(std::move(record));
}

}  // namespace platform
