#pragma once
// Keeps the game's log on the device: catches every engine log line into a buffer and appends
// it to "log.txt" in the user's data folder every 30 seconds of game time and on destruction,
// trimming the file to its newer half when it grows past 10 MiB. Its static wrappers write
// timestamped lines to the engine log.

#include <cstdint>
#include <ctime>
#include <string>

#include "foundation/game_memory.hpp"
#include "platform/component.hpp"
#include "platform/log.hpp"

namespace kickrally {

class Logger : public platform::Component {
  public:
    static inline std::int64_t maxFileSize = 10485760;
    static inline float logInterval = 30;
    static inline std::string path;
    static inline std::string fullPath;
    static inline std::string buffer;

    // Level 2 is a warning, 0 an error, anything else information.
    static void Log(const std::string& message, int logLevel, const std::string& emitter = {});
    static void LogWarning(const std::string& message) { Log(message, 2); }
    static void LogError(const std::string& message) { Log(message, 0); }
    static void LogError(const std::string& message, const std::string& /*context*/) {
        Log(message, 0);
    }
    static void AddtoBuffer(const std::string& toLog) { buffer += toLog + "\n"; }
    static void FileLog();

    // The line the catcher adds for a caught engine line at `utc`.
    static void Catch(const std::string& message, const std::string& stackTrace,
                      platform::LogLevel level, std::time_t utc);

    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine WriteRoutine();

    platform::Log::ListenerId catcher_ = 0;

    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        maxFileSize = 10485760;
        logInterval = 30;
        path.clear();
        fullPath.clear();
        buffer.clear();
    }};
};

// "yyyy/MM/dd HH:mm:ss" and the 12-hour "hh:mm:ss" of a UTC time.
std::string FormatUtcDateTime(std::time_t utc);
std::string FormatUtcClock12(std::time_t utc);

}  // namespace kickrally
