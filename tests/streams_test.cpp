// Standard streams other than a file holding all the answers: streams that fail, both streams
// in one log, a front end that waits for each question on a pipe, and an answers file shared
// with whatever reads after the program.
#include "cp949.h"
#include "run_intcalc.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

using namespace texts;

// Standard output lost, or standard input unreadable: said on standard error, with status 1.
// Output that cannot take the first question ends the run before any answer is read.
const run_case failing[] = {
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
    // The answers never come: a run that waited for them would be killed after ten seconds.
    {"full_device_and_answers_that_never_come",
     {.in = stream_state::silent_pipe, .out = stream_state::full_device},
     "",
     output_failed,
     1},
    {"closed_standard_output",
     {.input = "12 5\n1\n", .out = stream_state::closed},
     "",
     output_failed,
     1},
    {"closed_standard_input", {.in = stream_state::closed}, ask_numbers, read_failed, 1},
    {"standard_input_a_directory", {.in = stream_state::directory}, ask_numbers, read_failed, 1},
    {"unreadable_input_and_full_device",
     {.in = stream_state::directory, .out = stream_state::full_device},
     "",
     output_failed,
     1},
};

INSTANTIATE_TEST_SUITE_P(failing, whole_run, testing::ValuesIn(failing), case_name);

// Standard error into the same file as standard output (2>&1): each error line comes after
// the question whose answer it is about.
const run_case merged[] = {
    {"no_number", {.input = "x\n", .merged = true}, ask_numbers + not_integer, "", 1},
    {"no_choice", {.input = "1 2\nx\n", .merged = true}, dialogue + not_integer, "", 1},
    {"out_of_range",
     {.input = "2147483648 1\n", .merged = true},
     ask_numbers + out_of_range,
     "",
     1},
    {"divide_by_zero", {.input = "5 0\n4\n", .merged = true}, dialogue + divide_by_zero, "", 1},
};

INSTANTIATE_TEST_SUITE_P(merged, whole_run, testing::ValuesIn(merged), case_name);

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
    converse(from_program[0], to_program[1], pid, with_tested_line_ends(to_cp949(ask_numbers)),
             with_tested_line_ends(to_cp949(ask_operation_and_menu)),
             with_tested_line_ends(to_cp949(quotient("2", "2"))));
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
