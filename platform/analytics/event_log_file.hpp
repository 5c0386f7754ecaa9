#pragma once
// Where an analytics client keeps what it records: one JSON object per line in a file of the
// data folder, started afresh (the full file kept as a backup) when it reaches its size limit.
// Nothing leaves the machine. While recording is off, records are dropped.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace spdlog {
class logger;
}

namespace platform {

class EventLogFile {
  public:
    static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr std::size_t kDefaultBackups = 2;

    EventLogFile(std::filesystem::path file, std::size_t maxBytes = kDefaultMaxBytes,
                 std::size_t backups = kDefaultBackups);
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    // Opens (or creates) the file; false with the reason when it cannot be written.
    bool Open(std::string& error);
    bool isOpen() const { return logger_ != nullptr; }

    bool recording = true;
    // Adds the time of the record and writes it as one line, flushed at once.
    void Write(nlohmann::ordered_json record);

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::size_t maxBytes_;
    std::size_t backups_;
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace platform
