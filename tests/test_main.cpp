// The tests' main(): GoogleTest's, after the options that say which program is tested and how
// (run_intcalc.h), which ctest gives each test as CMake registered it.
#include "run_intcalc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// Takes argument into the field its option names; false if it names none.
bool take_option(std::string_view argument)
{
    const std::pair<std::string_view, std::string tested_program::*> options[] = {
        {"--program=", &tested_program::program},
        {"--runner=", &tested_program::runner},
        {"--no-closed-streams=", &tested_program::no_closed_streams},
        {"--no-preload=", &tested_program::no_preload},
    };
    for (const auto& [option, field] : options) {
        if (argument.starts_with(option)) {
            tested().*field = argument.substr(option.size());
            return true;
        }
    }
    if (argument == "--line-end=crlf" || argument == "--line-end=lf") {
        tested().line_end = argument.ends_with("crlf") ? "\r\n" : "\n";
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv); // takes GoogleTest's own options out of argv
    for (int i = 1; i < argc; ++i) {
        if (!take_option(argv[i])) {
            std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
