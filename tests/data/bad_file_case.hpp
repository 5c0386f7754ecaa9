#pragma once
// Shared by the data tests: a designer file the loaders must refuse, and the check that the
// refusal names the file, the field and the reason on one line.

#include <filesystem>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data_file.hpp"

struct BadFileCase {
    std::string name;            // the fault, as the test's name
    std::string file;            // under the fixtures' data folder
    std::string path;            // JSON path the error must name
    std::string reason;          // part of the reason the error must give
    std::string errorFile = {};  // file the error must name, when not `file` itself
};

inline void PrintTo(const BadFileCase& bad, std::ostream* out) {
    *out << bad.file;
}

inline std::string FixtureFile(std::string_view relative) {
    return (std::filesystem::path(KICKRALLY_TEST_FIXTURES) / "data" / relative).string();
}

inline std::string CaseName(const testing::TestParamInfo<BadFileCase>& info) {
    return info.param.name;
}

template <class Load>
void ExpectRefused(Load load, const BadFileCase& bad) {
    const std::string file = FixtureFile(bad.errorFile.empty() ? bad.file : bad.errorFile);
    try {
        load(FixtureFile(bad.file));
        ADD_FAILURE() << bad.file << " loaded although it is bad";
    } catch (const platform::DataError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_EQ(error.path(), bad.path);
        EXPECT_THAT(error.reason(), testing::HasSubstr(bad.reason));
        EXPECT_EQ(std::string(error.what()), file + ": " + bad.path + ": " + error.reason());
    }
}
