#include "dialogue.h"

#include "messages.h"
#include "operations.h"
#include "output.h"
#include "read_number.h"

#include <cstdint>
#include <cstdlib>

namespace {

int report_read_failure(read_status status)
{
    return report(status == read_status::out_of_range ? msg_out_of_range : msg_not_integer);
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

int run_dialogue(std::FILE* stream)
{
    input in{stream, nothing_ahead};
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t choice = 0;

    print_message<msg_ask_numbers>();
    read_status status = read_number(in, first);
    if (status == read_status::ok) {
        status = read_number(in, second);
    }
    if (status != read_status::ok) {
        return report_read_failure(status);
    }
    print_message<msg_ask_operation>();
    print_message<msg_menu>();
    status = read_number(in, choice);
    if (status != read_status::ok) {
        return report_read_failure(status);
    }
    return calculate(choice, first, second);
}
