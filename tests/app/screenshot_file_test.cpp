// Where --screenshot may save its picture: a new name or a regular file takes it whole (through
// a link, the link stays a link); a name held by anything else is refused on the command line
// and left exactly as it was, so a device or a fifo is never replaced by a picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// What stands under the name before the run, and what the run must leave there.
struct ScreenshotCase {
    const char* name;
    std::function<void(const fs::path& shot, const fs::path& folder)> make;
    int status;
    const char* says;  // part of the refusal; empty for a saved picture
    fs::file_type leftAs;
};
void PrintTo(const ScreenshotCase& c, std::ostream* os) {
    *os << c.name;
}

void Nothing(const fs::path&, const fs::path&) {}
void RegularFile(const fs::path& shot, const fs::path&) {
    std::ofstream(shot) << "an older picture";
}
void Fifo(const fs::path& shot, const fs::path&) {
    ASSERT_EQ(mkfifo(shot.c_str(), 0600), 0);
}
void Folder(const fs::path& shot, const fs::path&) {
    fs::create_directory(shot);
}
void LinkTo(const fs::path& shot, const fs::path& folder,
            void (*target)(const fs::path&, const fs::path&)) {
    if (target) {
        target(folder / "target", folder);
    }
    fs::create_symlink(folder / "target", shot);
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[8] = {};
    in.read(header, sizeof header);
    return std::string(header, sizeof header) == "\x89PNG\r\n\x1a\n";
}

const ScreenshotCase kCases[] = {
    {"ANewNameTakesThePicture", Nothing, 0, "", fs::file_type::regular},
    {"ARegularFileIsReplacedWhole", RegularFile, 0, "", fs::file_type::regular},
    {"ALinkToARegularFileStaysALinkToThePicture",
     [](const fs::path& s, const fs::path& f) { LinkTo(s, f, RegularFile); }, 0, "",
     fs::file_type::symlink},
    {"AFifoIsRefusedAndKept", Fifo, 2, "is a fifo", fs::file_type::fifo},
    {"ALinkToAFifoIsRefusedAndKept",
     [](const fs::path& s, const fs::path& f) { LinkTo(s, f, Fifo); }, 2, "is a link to a fifo",
     fs::file_type::symlink},
    {"ALinkToNothingIsRefused", [](const fs::path& s, const fs::path& f) { LinkTo(s, f, nullptr); },
     2, "is a link to nothing", fs::file_type::symlink},
    {"AFolderIsRefusedAndKept", Folder, 2, "is a folder", fs::file_type::directory},
};

class ScreenshotFile : public testing::TestWithParam<ScreenshotCase> {
  protected:
    test_support::TempFolder scratch{"kickrally-shot"};
};

TEST_P(ScreenshotFile, IsSavedOnlyOverARegularFileOrANewName) {
    const ScreenshotCase& c = GetParam();
    const char* display = std::getenv("DISPLAY");
    if (c.status == 0 && (!display || !*display)) {
        GTEST_SKIP() << "no display to draw the picture in";
    }
    const fs::path shot = scratch.Path() / "shot.png";
    c.make(shot, scratch.Path());
    const fs::path store = scratch.Path() / "store";
    fs::create_directory(store);

    test_support::GameRun run = test_support::RunGame(
        "--screenshot '" + shot.string() + "' --frames 2 --data-dir '" + store.string() + "'");

    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_THAT(run.out, testing::HasSubstr(c.says));
    EXPECT_EQ(fs::symlink_status(shot).type(), c.leftAs);
    if (c.status == 0) {
        EXPECT_TRUE(IsPng(shot));
    } else {
        EXPECT_THAT(run.out, testing::HasSubstr(shot.string()));
        EXPECT_FALSE(fs::exists(store / "settings.db")) << "a refused command line plays nothing";
    }
    EXPECT_FALSE(fs::exists(scratch.Path() / "shot.png.partial"));
    EXPECT_FALSE(fs::exists(scratch.Path() / "target.partial"));
}

INSTANTIATE_TEST_SUITE_P(App, ScreenshotFile, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
