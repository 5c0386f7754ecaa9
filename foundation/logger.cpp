#include "foundation/logger.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/timed_routines.hpp"
#include "platform/engine.hpp"

namespace kickrally {
namespace {

std::tm UtcParts(std::time_t utc) {
    std::tm parts{};
    gmtime_r(&utc, &parts);
    return parts;
}

std::string Format(std::time_t utc, const char* pattern) {
    std::tm parts = UtcParts(utc);
    char text[64];
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

bool AppendAndTrim(const std::string& file, const std::string& text) {
    {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (!out || !(out << text) || !out.flush()) {
            return false;
        }
    }
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error) {
        return false;
    }
    if (static_cast<std::int64_t>(size) <= Logger::maxFileSize) {
        return true;
    }
    std::vector<std::string> lines;
    {
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        if (in.bad()) {
            return false;
        }
    }
    // Written beside the log and renamed over it, so a failure never leaves half a file.
    std::string trimmed = file + ".tmp";
    {
        std::ofstream out(trimmed, std::ios::trunc | std::ios::binary);
        for (std::size_t i = lines.size() / 2; i < lines.size(); ++i) {
            out << lines[i] << "\n";
        }
        if (!out.flush()) {
            return false;
        }
    }
    std::filesystem::rename(trimmed, file, error);
    return !error;
}

}  // namespace

std::string FormatUtcDateTime(std::time_t utc) {
    return Format(utc, "%Y/%m/%d %H:%M:%S");
}

std::string FormatUtcClock12(std::time_t utc) {
    return Format(utc, "%I:%M:%S");
}

void Logger::Log(const std::string& message, int logLevel, const std::string& emitter) {
    std::string prefix = "[" + FormatUtcDateTime(std::time(nullptr)) + "] ";
    if (logLevel == 2) {
        platform::Log::Warning(prefix + " Warning: " + message, emitter);
    } else if (logLevel == 0) {
        platform::Log::Error(prefix + " Error: " + message, emitter);
    } else {
        platform::Log::Info(prefix + " Info: " + message, emitter);
    }
}

void Logger::FileLog() {
    if (path.empty()) {
        return;
    }
    if (!AppendAndTrim(fullPath, buffer)) {
        platform::Log::Warning("Não foi possivel salvar o log, adicionando ao buffer");
    }
}

void Logger::Catch(const std::string& message, const std::string& stackTrace,
                   platform::LogLevel level, std::time_t utc) {
    if (level == platform::LogLevel::Error || level == platform::LogLevel::Exception) {
        AddtoBuffer("[" + FormatUtcClock12(utc) + "] " + "ERRO!: " + message);
        AddtoBuffer(message + ": " + stackTrace);
    } else {
        AddtoBuffer(message);
    }
}

void Logger::Awake() {
    path = engine().dataFolder().string();
    if (path.empty()) {
        platform::Log::Warning("No data folder: the log stays in memory");
    }
    fullPath = path + "/log.txt";
    platform::Log::Info("Logando no arquivo: " + path);
    catcher_ = platform::Log::Subscribe(
        [](const std::string& message, const std::string& stackTrace, platform::LogLevel level) {
            Catch(message, stackTrace, level, std::time(nullptr));
        });
    buffer.clear();
    StartRoutine(WriteRoutine());
}

void Logger::OnDestroy() {
    platform::Log::Unsubscribe(catcher_);
    FileLog();
}

platform::Routine Logger::WriteRoutine() {
    while (true) {
        if (!buffer.empty()) {
            FileLog();
            buffer.clear();
        }
        co_await TimedRoutines::WaitGameTime(logInterval);
    }
}

}  // namespace kickrally
