// intcalc: an interactive calculator for two integers, speaking Korean in code page 949.
// The entry routine and the dialogue: two numbers, a choice, at most one result.
// Command-line arguments are ignored.
#include "messages.h"
#include "operations.h"
#include "read_number.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Writes a failure's line to standard error and returns the exit status of a failed run.
// What standard output holds leaves first, so a log of both streams reads in order.
int report(const char* message)
{
    static_cast<void>(std::fflush(stdout));
    static_cast<void>(std::fputs(message, stderr));
    return EXIT_FAILURE;
}

// Reads one answer, after the question has left: a front end on a pipe waits for it.
read_status read_answer(std::FILE* in, std::int32_t& number)
{
    static_cast<void>(std::fflush(stdout));
    return read_number(in, number);
}

int report_read_failure(read_status status)
{
    switch (status) {
    case read_status::out_of_range:
        return report(msg_out_of_range);
    case read_status::read_error:
        return report(msg_read_failed);
    default:
        return report(msg_not_integer);
    }
}

int calculate(std::int32_t choice, std::int32_t first, std::int32_t second)
{
    switch (choice) {
    case 1:
        print_sum(first, second);
        break;
    case 2:
        print_difference(first, second);
        break;
    case 3:
        print_product(first, second);
        break;
    case 4:
        if (second == 0) {
            return report(msg_divide_by_zero);
        }
        print_quotient(first, second);
        break;
    default: // not on the menu: nothing more is written, and that is no failure
        break;
    }
    return EXIT_SUCCESS;
}

} // namespace

// Asks on standard output, reads the answers from in, and returns the exit status. A failure
// ends the dialogue at once, with one line on standard error.
int run_dialogue(std::FILE* in)
{
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t choice = 0;

    static_cast<void>(std::fputs(msg_ask_numbers, stdout));
    read_status status = read_answer(in, first);
    if (status == read_status::ok) {
        status = read_number(in, second);
    }
    if (status != read_status::ok) {
        return report_read_failure(status);
    }
    static_cast<void>(std::fputs(msg_ask_operation, stdout));
    static_cast<void>(std::fputs(msg_menu, stdout));
    status = read_answer(in, choice);
    if (status != read_status::ok) {
        return report_read_failure(status);
    }
    return calculate(choice, first, second);
}

// As the GNU core utilities do: output that never left is a failure, even after a clean run.
// A write that failed earlier leaves its mark only in ferror(), and fclose() may report success
// after its own flush failed (seen with the Windows C runtime under Wine), so all three are
// checked.
int close_output(int status)
{
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || failed) {
        static_cast<void>(std::fputs(msg_output_failed, stderr));
        return EXIT_FAILURE;
    }
    return status;
}

// The fuzzer runs the dialogue in-process and brings libFuzzer's main() instead.
#ifndef INTCALC_FUZZ
int main()
{
    return close_output(run_dialogue(stdin));
}
#endif
