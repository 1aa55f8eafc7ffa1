#include "dialogue.h"

#include "console.h"
#include "messages.h"
#include "operations.h"
#include "read_number.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Writes a failure's line to standard error and returns the exit status of a failed run. Each
// failure follows a question that has already left (send_question), so a log of both streams
// reads in order.
int report(const char* message)
{
    write_text(stderr, message);
    return EXIT_FAILURE;
}

// True once the question has left: a front end on a pipe waits for it before it answers, and
// an output that cannot take it means nobody is there to answer.
bool send_question()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

int report_read_failure(std::FILE* in, read_status status)
{
    pause_for_interrupt(in);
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

int run_dialogue(std::FILE* in)
{
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t choice = 0;

    write_text(stdout, msg_ask_numbers);
    if (!send_question()) {
        return EXIT_FAILURE;
    }
    read_status status = read_number(in, first);
    if (status == read_status::ok) {
        status = read_number(in, second);
    }
    if (status != read_status::ok) {
        return report_read_failure(in, status);
    }
    write_text(stdout, msg_ask_operation);
    write_text(stdout, msg_menu);
    if (!send_question()) {
        return EXIT_FAILURE;
    }
    status = read_number(in, choice);
    if (status != read_status::ok) {
        return report_read_failure(in, status);
    }
    return calculate(choice, first, second);
}

// A write that failed earlier leaves its mark only in ferror(), and fclose() may report success
// after its own flush failed (seen with the Windows C runtime under Wine), so all three are
// checked.
int close_output(int status)
{
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || failed) {
        write_text(stderr, msg_output_failed);
        return EXIT_FAILURE;
    }
    return status;
}
