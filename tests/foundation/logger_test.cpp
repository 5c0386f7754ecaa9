// The file logger: what the catcher buffers, how the file is appended and trimmed, when the
// buffer is flushed, and the timestamped lines of the static wrappers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "foundation/logger.hpp"
#include "tests/support/engine_test.hpp"

using kickrally::Logger;
using platform::LogLevel;
using testing::HasSubstr;
using testing::Not;

namespace {

using test_support::EngineTest;

// Drives the logger's static functions directly, then the component that feeds them from the
// platform log. Caught lines collect in the static Logger::buffer, and FileLog appends that buffer
// to the file at Logger::fullPath and trims the file once it exceeds maxFileSize. The direct tests
// set path, buffer and limit themselves, while the component tests log through the platform and
// let frames or destruction cause the flush. Times are built in UTC through timegm, so the
// expected texts do not depend on the machine's time zone.
std::time_t Utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return timegm(&parts);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that does not exist reads as an empty string, so checks that a text is absent also
    // pass before the first flush has created the file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The logger's file in the test's own folder.
class FileLogger : public EngineTest {
  protected:
    std::filesystem::path LogFile() const { return folder.Path() / "log.txt"; }
    // Points the static paths at this test's folder; a test that calls FileLog without a logger
    // component needs it first.
    void UseFolder() {
        Logger::path = folder.Path().string();
        Logger::fullPath = LogFile().string();
    }
};

class CaughtError : public FileLogger, public testing::WithParamInterface<LogLevel> {};

TEST_P(CaughtError, AddsTheTwelveHourTimeLineThenTheMessageWithItsStackTrace) {
    Logger::Catch("x", "s", GetParam(), Utc(2024, 3, 1, 13, 5, 9));
    // Hour 13 prints as 01, and the message appears twice: on the time line and again before its
    // stack trace. The exact comparison relies on the buffer starting empty.
    EXPECT_EQ(Logger::buffer, "[01:05:09] ERRO!: x\nx: s\n");
}

INSTANTIATE_TEST_SUITE_P(Logger, CaughtError, testing::Values(LogLevel::Error, LogLevel::Exception),
                         [](const testing::TestParamInfo<LogLevel>& info) {
                             return info.param == LogLevel::Error ? "Error" : "Exception";
                         });

TEST_F(FileLogger, AnyOtherCaughtLineAddsItsMessageAlone) {
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Assert}) {
        Logger::Catch("serve ready", "s", level, Utc(2024, 3, 1, 13, 5, 9));
    }
    EXPECT_EQ(Logger::buffer, "serve ready\nserve ready\nserve ready\n");
}

TEST(LoggerClock, FormatsUtcDatesAndTheTwelveHourClock) {
    EXPECT_EQ(kickrally::FormatUtcDateTime(Utc(2024, 3, 1, 14, 7, 0)), "2024/03/01 14:07:00");
    // Midnight and noon are the edge cases: both hours leave 0 modulo 12 but have to print as 12.
    EXPECT_EQ(kickrally::FormatUtcClock12(Utc(2024, 3, 1, 0, 30, 5)), "12:30:05");
    EXPECT_EQ(kickrally::FormatUtcClock12(Utc(2024, 3, 1, 12, 0, 0)), "12:00:00");
}

struct WrapperCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case list capture nothing.
    void (*write)(const std::string&);
    LogLevel level;
    const char* label;
};

class LogWrapper : public FileLogger, public testing::WithParamInterface<WrapperCase> {};

TEST_P(LogWrapper, WritesTheBracketedUtcTimeTwoBlanksTheLabelAndTheMessage) {
    std::vector<std::pair<std::string, LogLevel>> lines;
    // The callback writes into the local list by reference, so it is unsubscribed before that list
    // goes out of scope.
    auto id = platform::Log::Subscribe([&](const std::string& message, const std::string&,
                                           LogLevel level) { lines.emplace_back(message, level); });
    const std::time_t before = std::time(nullptr);
    GetParam().write("msg");
    const std::time_t after = std::time(nullptr);
    platform::Log::Unsubscribe(id);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, GetParam().level);
    bool matched = false;
    // The wrapper reads the clock itself, and a second may turn during the call, so every second
    // from before to after is tried as the expected stamp.
    for (std::time_t t = before; t <= after; ++t) {
        matched |= lines[0].first ==
                   "[" + kickrally::FormatUtcDateTime(t) + "]  " + GetParam().label + ": msg";
    }
    EXPECT_TRUE(matched) << lines[0].first;
}

INSTANTIATE_TEST_SUITE_P(
    Logger, LogWrapper,
    testing::Values(WrapperCase{"LogError", [](const std::string& m) { Logger::LogError(m); },
                                LogLevel::Error, "Error"},
                    WrapperCase{"LogErrorDropsTheContext",
                                [](const std::string& m) { Logger::LogError(m, "Ball"); },
                                LogLevel::Error, "Error"},
                    WrapperCase{"LogWarning", [](const std::string& m) { Logger::LogWarning(m); },
                                LogLevel::Warning, "Warning"},
                    WrapperCase{"AnyOtherLevelIsInfo",
                                [](const std::string& m) { Logger::Log(m, 3); }, LogLevel::Info,
                                "Info"}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileLogger, AFileOverTheLimitAfterAnAppendKeepsItsNewerHalfOfLines) {
    UseFolder();
    std::string existing;
    for (int i = 0; i < 8; ++i) {
        existing += "line" + std::to_string(i) + "\n";
    }
    std::ofstream(LogFile(), std::ios::binary) << existing;
    Logger::buffer = "line8\n";
    // Eight stored lines and one buffered line of 6 bytes each make 54, so a limit of 53 is
    // exceeded by a single byte. Of the nine lines the older four go and line4 to line8 stay.
    Logger::maxFileSize = static_cast<std::int64_t>(existing.size() + Logger::buffer.size()) - 1;

    Logger::FileLog();

    EXPECT_EQ(ReadFile(LogFile()), "line4\nline5\nline6\nline7\nline8\n");
}

// Lines longer than the chunks the trim reads and writes, and a last line without its newline.
TEST_F(FileLogger, TrimmingKeepsLongLinesWholeAcrossItsChunks) {
    UseFolder();
    std::string existing;
    // Seven lines of 150001 bytes with their newlines, plus the buffered one, make eight; dropping
    // four means the kept text starts at byte 4 * 150001.
    for (char c : std::string("abcdefg")) {
        existing += std::string(150000, c) + "\n";
    }
    std::ofstream(LogFile(), std::ios::binary) << existing;
    Logger::buffer = "last line";
    Logger::maxFileSize = 1000;

    Logger::FileLog();

    // Eight lines: the newer four stay, the last one ended.
    const std::string kept = ReadFile(LogFile());
    // Compared inside EXPECT_TRUE so that a mismatch prints a byte count instead of some 450 KB of
    // text.
    EXPECT_TRUE(kept == existing.substr(4 * 150001) + "last line\n") << kept.size() << " bytes";
}

TEST_F(FileLogger, AFileExactlyAtTheLimitIsOnlyAppendedTo) {
    UseFolder();
    std::ofstream(LogFile(), std::ios::binary) << "line0\nline1\n";
    Logger::buffer = "line2\n";
    // Three lines of 6 bytes come to exactly 18; trimming starts above the limit, not at it.
    Logger::maxFileSize = 18;

    Logger::FileLog();

    EXPECT_EQ(ReadFile(LogFile()), "line0\nline1\nline2\n");
}

TEST_F(FileLogger, AFailedWriteIsReportedAsAWarning) {
    // The folder "gone" is never created, and opening a file for writing does not create its
    // parent folders, so the write fails.
    Logger::path = (folder.Path() / "gone").string();
    Logger::fullPath = (folder.Path() / "gone" / "log.txt").string();
    Logger::buffer = "lost\n";
    std::vector<std::string> warnings;
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, LogLevel level) {
            if (level == LogLevel::Warning) {
                warnings.push_back(message);
            }
        });

    Logger::FileLog();
    platform::Log::Unsubscribe(id);

    EXPECT_THAT(warnings,
                testing::ElementsAre("Não foi possivel salvar o log, adicionando ao buffer"));
}

// A logger component in the scene, flushing every second of game time.
class LoggerComponent : public FileLogger {
  protected:
    LoggerComponent() {
        // Set before the component is added, so the interval is already in place when the logger
        // starts.
        Logger::logInterval = 1;
        logger = &Create("Logger").AddComponent<Logger>();
    }

    Logger* logger = nullptr;
};

TEST_F(LoggerComponent, FlushesCaughtLinesToLogTxtInTheDataFolderPeriodically) {
    platform::Log::Info("rally started");
    // These 30 frames stay short of the one-second interval; the 35 that follow carry the total
    // past it.
    engine().RunFrames(30);
    EXPECT_THAT(ReadFile(LogFile()), Not(HasSubstr("rally started")));

    engine().RunFrames(35);

    EXPECT_EQ(ReadFile(LogFile()), "rally started\n");
    EXPECT_TRUE(Logger::buffer.empty());
}

TEST_F(LoggerComponent, PausingSuspendsThePeriodicFlushButDestructionStillFlushes) {
    // With the time scale at 0 no game time passes, so even 180 frames never reach the interval,
    // and the line waits in the buffer until destruction writes it.
    engine().clock().SetTimeScale(0);
    platform::Log::Info("paused");
    engine().RunFrames(180);
    EXPECT_THAT(ReadFile(LogFile()), Not(HasSubstr("paused")));

    engine().Destroy(logger->gameObject());

    EXPECT_EQ(ReadFile(LogFile()), "paused\n");
}

TEST_F(LoggerComponent, StopsCatchingOnceDestroyed) {
    engine().Destroy(logger->gameObject());
    platform::Log::Info("after the logger");
    // The buffer is static and can still be read once the component is gone; a catcher left
    // subscribed would have added the line.
    EXPECT_THAT(Logger::buffer, Not(HasSubstr("after the logger")));
}

}  // namespace
