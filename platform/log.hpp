#pragma once
// The engine's log: warning and error lines to the console (standard error; information lines
// too when asked for) and every line to anyone listening (the file logger keeps them on disk).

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
    // Information lines reach the console only when asked for (--verbose); off at start.
    static void SetConsoleShowsInfo(bool showsInfo);
    // Called before each console line (a progress bar wipes itself); empty for none.
    static void SetBeforeConsoleLine(std::function<void()> hook);
};

}  // namespace platform
