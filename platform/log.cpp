/*
 * Sends each line down two independent paths: to standard error, subject to the console switches,
 * and to every subscribed listener, whatever those switches say. The level helpers all go through
 * Write, and the switches, hook and listeners live in one state shared by the whole process.
 */
#include "platform/log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

struct LogState {
    std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
    Log::ListenerId nextId = 1;
    bool console = true;
    bool showsInfo = false;
    std::function<void()> beforeConsoleLine;
};

// Built on first use, so code that logs during static initialisation does not depend on the order
// in which files are initialised.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
        case LogLevel::Exception:
            return "error";
        case LogLevel::Assert:
            return "assert";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
    }
    // Reached only by a value outside the enumeration, such as one cast from an int.
    return "info";
}

}  // namespace

void Log::Info(const std::string& message, const std::string& context) {
    Write(LogLevel::Info, message, context);
}

void Log::Warning(const std::string& message, const std::string& context) {
    Write(LogLevel::Warning, message, context);
}

void Log::Error(const std::string& message, const std::string& context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, const std::string& message, const std::string& context) {
    LogState& state = State();
    // Standard output is the user's (a report, JSON): the console's lines go to standard error.
    if (state.console && (level != LogLevel::Info || state.showsInfo)) {
        if (state.beforeConsoleLine) {
            state.beforeConsoleLine();
        }
        if (context.empty()) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), message.c_str(),
                         context.c_str());
        }
    }
    // A listener may subscribe or unsubscribe while being told; tell the ones present now.
    auto listeners = state.listeners;
    // Since this walks a copy, a listener removed by an earlier one during this round still
    // receives the current line.
    for (auto& [id, listener] : listeners) {
        listener(message, context, level);
    }
}

Log::ListenerId Log::Subscribe(Listener listener) {
    LogState& state = State();
    // Ids count up and are not handed out again after Unsubscribe, so an old id does not remove a
    // newer listener.
    ListenerId id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::Unsubscribe(ListenerId id) {
    auto& listeners = State().listeners;
    // An unknown or already removed id matches nothing and is ignored.
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

bool Log::ConsoleEnabled() {
    return State().console;
}

void Log::SetConsoleShowsInfo(bool showsInfo) {
    State().showsInfo = showsInfo;
}

void Log::SetBeforeConsoleLine(std::function<void()> hook) {
    State().beforeConsoleLine = std::move(hook);
}

}  // namespace platform
