/*
 * Collects engine log lines in a shared static buffer and moves them in batches to a file whose
 * size it limits. Awake fixes the path, subscribes the catcher and starts the writing routine;
 * from then on the catcher fills the buffer and the routine appends and empties it at each
 * interval. When an append pushes the file over the limit, its lines are counted and the later
 * half is copied to a second file that replaces the first. OnDestroy ends the subscription and
 * writes what remains.
 */
#include "foundation/logger.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "foundation/timed_routines.hpp"
#include "platform/engine.hpp"

namespace kickrally {
namespace {

std::tm UtcParts(std::time_t utc) {
    std::tm parts{};
    // The reentrant form fills a local struct, so no static buffer is shared between callers.
    gmtime_r(&utc, &parts);
    return parts;
}

std::string Format(std::time_t utc, const char* pattern) {
    std::tm parts = UtcParts(utc);
    char text[64];
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

constexpr std::size_t kChunk = 64 * 1024;

// The lines of a file, counted as getline reads them (a last line without its newline counts),
// reading a chunk at a time.
std::optional<std::size_t> CountLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chunk(kChunk);
    std::size_t lines = 0;
    // Starting as if after a newline makes an empty file count as 0 lines.
    char last = '\n';
    // The final, shorter read sets the stream's fail state but still delivers bytes, so gcount
    // keeps the loop going for that tail.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const auto read = static_cast<std::size_t>(in.gcount());
        lines += static_cast<std::size_t>(std::count(chunk.data(), chunk.data() + read, '\n'));
        last = chunk[read - 1];
    }
    if (in.bad()) {
        return std::nullopt;
    }
    // Text after the last newline is one more line: "a\nb" holds one newline and counts as 2.
    return lines + (last == '\n' ? 0 : 1);
}

// Copies the file from its line `first` on into `target`, a chunk at a time, so trimming a log of
// any size takes no more memory than one chunk.
bool CopyFromLine(const std::string& file, std::size_t first, const std::string& target) {
    std::ifstream in(file, std::ios::binary);
    // Stops early if the file has fewer lines than are to be skipped; the copy is then empty.
    for (std::size_t skipped = 0; skipped < first && in; ++skipped) {
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    std::ofstream out(target, std::ios::trunc | std::ios::binary);
    std::vector<char> chunk(kChunk);
    char last = '\n';
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        out.write(chunk.data(), in.gcount());
        last = chunk[static_cast<std::size_t>(in.gcount()) - 1];
    }
    // Ends the copy with a newline, so that the next append starts on a line of its own.
    if (last != '\n') {
        out << '\n';
    }
    return !in.bad() && out.flush();
}

// False means that some step failed, which can also be the trimming after the text was already
// appended.
bool AppendAndTrim(const std::string& file, const std::string& text) {
    {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        // Flushing here brings a write error out while it can still be reported, and the enclosing
        // block closes the file before its size is read.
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
    std::optional<std::size_t> lines = CountLines(file);
    // Written beside the log and renamed over it, so a failure never leaves half a file.
    std::string trimmed = file + ".tmp";
    // Integer halving favours keeping: of 5 lines, 2 are skipped and 3 stay.
    if (!lines || !CopyFromLine(file, *lines / 2, trimmed)) {
        return false;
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
    // Errors and exceptions take two entries, a timed headline and then the message with its stack
    // trace; other levels are stored without a time.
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
    // The buffer is static and may hold text from before this point, including the lines logged
    // just above; the file's batches start after it.
    buffer.clear();
    StartRoutine(WriteRoutine());
}

void Logger::OnDestroy() {
    // Unsubscribing first means that a warning raised by the final write no longer reaches the
    // buffer.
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
