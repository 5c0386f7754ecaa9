/*
 * Keeps JSON records in a size-limited log file by means of spdlog's rotating sink. Open creates
 * the logger, and its presence is what marks the file as open; Write does nothing without it or
 * while recording is off.
 */
#include "platform/analytics/event_log_file.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>

namespace platform {
namespace {

// UTC, to the second, as the services' own timestamps are.
std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

EventLogFile::EventLogFile(std::filesystem::path file, std::size_t maxBytes, std::size_t backups)
    : file_(std::move(file)), maxBytes_(maxBytes), backups_(backups) {}

EventLogFile::~EventLogFile() = default;

bool EventLogFile::Open(std::string& error) {
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file_.string(),
                                                                           maxBytes_, backups_);
        logger_ = std::make_shared<spdlog::logger>(file_.filename().string(), std::move(sink));
        // The message alone, without spdlog's own time and level, so that each line is plain JSON.
        logger_->set_pattern("%v");
        logger_->flush_on(spdlog::level::trace);
        return true;
    } catch (const spdlog::spdlog_ex& failure) {
        error = failure.what();
        logger_.reset();
        return false;
    }
}

void EventLogFile::Write(nlohmann::ordered_json record) {
    if (!recording || !logger_) {
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    // The time goes in first to lead the line; a "time" in the record itself would replace its
    // value.
    line.update(record);
    logger_->info(line.dump());
}

}  // namespace platform
