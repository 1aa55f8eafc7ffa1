// Standard streams that fail: the program says so in one line and exits 1, whatever the input.
#include "cp949.h"
#include "run_intcalc.h"

#include <gtest/gtest.h>

namespace {

const std::string output_failed = "출력에 실패했습니다.\n";
const std::string not_integer = "정수를 읽을 수 없습니다.\n";

struct failure_case {
    const char* name;
    run_options options;
    std::string err; // UTF-8
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// object's raw bytes.
void PrintTo(const failure_case& c, std::ostream* os)
{
    *os << c.name;
}

// Where reading fails on a full device, both lines are expected, in this order: the reading
// failure is reported first, the lost output only when standard output is closed. A choice of 9
// writes nothing itself, yet the lost questions still make the run fail.
const failure_case failures[] = {
    {"full_device_after_a_whole_run",
     {.input = "12 5\n4\n", .out = stream_state::full_device},
     output_failed},
    {"full_device_and_no_number",
     {.input = "x", .out = stream_state::full_device},
     not_integer + output_failed},
    {"full_device_and_choice_off_the_menu",
     {.input = "1 2 9", .out = stream_state::full_device},
     output_failed},
    {"closed_standard_output", {.input = "12 5\n1\n", .out = stream_state::closed}, output_failed},
    {"closed_standard_input", {.in = stream_state::closed}, not_integer},
};

class failing_streams : public testing::TestWithParam<failure_case> {};

TEST_P(failing_streams, are_reported_with_status_1)
{
    const failure_case& c = GetParam();
    const run_result result = run_intcalc(c.options);
    EXPECT_EQ(result.err, to_cp949(c.err)) << "as UTF-8: " << to_utf8(result.err);
    EXPECT_EQ(result.status, 1);
    // Output is compared only where it was left open; with standard input closed, the first
    // question leaves before the read fails.
    if (c.options.out == stream_state::open) {
        EXPECT_EQ(result.out, to_cp949("두개의 정수를 입력해주세요!\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(streams, failing_streams, testing::ValuesIn(failures),
                         [](const testing::TestParamInfo<failure_case>& info) {
                             // Becomes part of the test's name, so each row's name must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
