// Standard streams other than a file holding all the answers: streams that fail, both streams
// in one log, a front end that waits for each question on a pipe, and an answers file shared
// with whatever reads after the program.
#include "cp949.h"
#include "run_intcalc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

const std::string ask = "두개의 정수를 입력해주세요!\n";
const std::string menu =
    "원하시는 연산을 선택해주세요!\n1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n";
const std::string dialogue = ask + menu;
const std::string output_failed = "출력에 실패했습니다.\n";
const std::string not_integer = "정수를 읽을 수 없습니다.\n";
const std::string read_failed = "입력을 읽지 못했습니다.\n";
const std::string out_of_range = "입력한 정수가 범위(-2147483648 ~ 2147483647)를 벗어났습니다.\n";
const std::string divide_by_zero = "0으로 나눌 수 없습니다.\n";

// Both standard streams, and the lines expected on each, in UTF-8.
struct stream_case {
    const char* name;
    run_options options;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const stream_case& c, std::ostream* os)
{
    *os << c.name;
}

class standard_streams : public testing::TestWithParam<stream_case> {};

TEST_P(standard_streams, give_exact_bytes_and_status)
{
    const stream_case& c = GetParam();
    const run_result result = run_intcalc(c.options);
    EXPECT_EQ(result.out, as_written(to_cp949(c.out))) << "as UTF-8: " << to_utf8(result.out);
    EXPECT_EQ(result.err, as_written(to_cp949(c.err))) << "as UTF-8: " << to_utf8(result.err);
    EXPECT_EQ(result.status, c.status);
}

std::string case_name(const testing::TestParamInfo<stream_case>& info)
{
    return info.param.name;
}

// Standard output lost, or standard input unreadable: said on standard error, with status 1.
// A run that fails both ways says both.
const stream_case failing[] = {
    {"full_device_after_a_whole_run",
     {.input = "12 5\n4\n", .out = stream_state::full_device},
     "",
     output_failed,
     1},
    // The first question cannot leave, so nothing is read: the input is never looked at.
    {"full_device_and_no_number",
     {.input = "x", .out = stream_state::full_device},
     "",
     output_failed,
     1},
    {"full_device_and_choice_off_the_menu",
     {.input = "1 2 9", .out = stream_state::full_device},
     "",
     output_failed,
     1},
    {"closed_standard_output",
     {.input = "12 5\n1\n", .out = stream_state::closed},
     "",
     output_failed,
     1},
    {"closed_standard_input", {.in = stream_state::closed}, ask, read_failed, 1},
    {"standard_input_a_directory", {.in = stream_state::directory}, ask, read_failed, 1},
    {"unreadable_input_and_full_device",
     {.in = stream_state::directory, .out = stream_state::full_device},
     "",
     output_failed,
     1},
};

INSTANTIATE_TEST_SUITE_P(failing, standard_streams, testing::ValuesIn(failing), case_name);

// Standard error into the same file as standard output (2>&1): each error line comes after
// the question whose answer it is about.
const stream_case merged[] = {
    {"no_number", {.input = "x\n", .merged = true}, ask + not_integer, "", 1},
    {"no_choice", {.input = "1 2\nx\n", .merged = true}, dialogue + not_integer, "", 1},
    {"out_of_range", {.input = "2147483648 1\n", .merged = true}, ask + out_of_range, "", 1},
    {"divide_by_zero", {.input = "5 0\n4\n", .merged = true}, dialogue + divide_by_zero, "", 1},
};

INSTANTIATE_TEST_SUITE_P(merged, standard_streams, testing::ValuesIn(merged), case_name);

// A front end on two pipes writes each answer only after its question has arrived; were a
// question held back until the program ends, both sides would wait until the time limit.
TEST(front_end, gets_each_question_before_it_answers)
{
    int to_program[2];
    int from_program[2];
    ASSERT_EQ(pipe2(to_program, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(from_program, O_CLOEXEC), 0);
    const pid_t pid = spawn_intcalc(to_program[0], from_program[1]);
    close(to_program[0]);
    close(from_program[1]);
    const std::string result = "입력하신 숫자를 나눈 값은 2 입니다.\n 그리고 나머지 값은 2 입니다.";
    converse(from_program[0], to_program[1], pid, as_written(to_cp949(ask)),
             as_written(to_cp949(menu)), as_written(to_cp949(result)));
    close(to_program[1]);
    close(from_program[0]);
}

// (intcalc; cat) < answers: what follows the last number read is still there for cat, as
// scanf leaves it, down to the byte that ended that number.
TEST(shared_answers_file, keeps_what_follows_the_last_number_for_the_next_reader)
{
    const struct {
        std::string input;
        std::string rest;
    } cases[] = {
        {"12 5\n4\nnext line\n", "\nnext line\n"}, {"12 5 4x", "x"},        {"12 5\n4", ""},
        {"12 5\n9 left over", " left over"},       {"12 x\n4\n", "x\n4\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_intcalc({.input = c.input}).rest, c.rest) << c.input;
    }
}

} // namespace
