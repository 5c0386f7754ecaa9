/*
 * Turns the three kinds of analytics event into JSON records and hands them to the log file, which
 * adds the time and writes each as a line. Optional parts that are absent are left out of the
 * record rather than written as null. Initialize must succeed before the Add methods have an
 * effect, since the log drops records while it is closed.
 */
#include "platform/analytics/analytics_service_client.hpp"

#include "platform/log.hpp"

namespace platform {
namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            break;
    }
    return "fail";
}

}  // namespace

AnalyticsServiceClient::AnalyticsServiceClient(const std::filesystem::path& dataFolder)
    : log_(dataFolder / kFileName) {}

// Calling it again once the file is open just returns true; after a failure a new call tries
// again.
bool AnalyticsServiceClient::Initialize() {
    std::string error;
    if (log_.isOpen() || log_.Open(error)) {
        return true;
    }
    Log::Error("[Analytics] Cannot record analytics in " + log_.file().string() + " (" + error +
               "); its events are dropped");
    return false;
}

void AnalyticsServiceClient::AddProgressionEvent(ProgressionStatus status,
                                                 const std::string& progression01,
                                                 const std::optional<std::string>& progression02) {
    // Stays an array even with one level, so a reader finds [a] or [a, b] and never a bare string.
    nlohmann::ordered_json progression = nlohmann::ordered_json::array({progression01});
    if (progression02) {
        progression.push_back(*progression02);
    }
    // Each inner pair starts with a string, so the JSON library builds an object, with its keys in
    // this order.
    log_.Write(
        {{"event", "progression"}, {"status", StatusName(status)}, {"progression", progression}});
}

void AnalyticsServiceClient::AddResourceEvent(ResourceFlow flow, const std::string& currency,
                                              float amount, const std::string& itemType,
                                              const std::string& itemId) {
    log_.Write({{"event", "resource"},
                {"flow", flow == ResourceFlow::Source ? "source" : "sink"},
                {"currency", currency},
                {"amount", amount},
                {"itemType", itemType},
                {"itemId", itemId}});
}

void AnalyticsServiceClient::AddDesignEvent(const std::string& eventId,
                                            std::optional<float> value) {
    nlohmann::ordered_json record = {{"event", "design"}, {"eventId", eventId}};
    if (value) {
        record["value"] = *value;
    }
    log_.Write(std::move(record));
}

}  // namespace platform
