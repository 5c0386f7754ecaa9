#pragma once
// The engine's log: information, warning and error lines to the console and to anyone listening
// (the file logger keeps them on disk).

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Level numbers of a log line.
enum class LogLevel : int { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

class Log {
  public:
    // (message, stack trace, level), delivered on the game thread as each line is written.
    using Listener = std::function<void(const std::string&, const std::string&, LogLevel)>;
    using ListenerId = int;

    static void Info(const std::string& message, const std::string& context = {});
    static void Warning(const std::string& message, const std::string& context = {});
    static void Error(const std::string& message, const std::string& context = {});
    static void Write(LogLevel level, const std::string& message, const std::string& context = {});

    static ListenerId Subscribe(Listener listener);
    static void Unsubscribe(ListenerId id);

    // Tests and benchmarks silence the console; listeners still receive every line.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Headless autoplay keeps the console for errors; listeners still receive every line.
    static void SetConsoleErrorsOnly(bool errorsOnly);
};

}  // namespace platform
