// The regression table: input bytes in, exact standard output, standard error and exit status
// out. Expected texts are UTF-8 (tests/texts.h), converted to code page 949 by iconv before
// comparing. Its test, as every table's, is run_intcalc.cpp's.
#include "run_intcalc.h"
#include "texts.h"

#include "cp949.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace texts;

// Megabytes of blanks and zeros before a number, and of line ends before the next.
std::string make_megabytes()
{
    return std::string(3 << 20, ' ') + std::string(3 << 20, '0') + "12\n" +
           std::string(1 << 20, '\n') + "-5 4";
}

const run_case cases[] = {
    // The dialogue
    {"sum", {.input = "3 4\n1\n"}, dialogue + sum("7"), "", 0},
    {"numbers_on_two_lines", {.input = "3\n4\n1\n"}, dialogue + sum("7"), "", 0},
    {"sign_separates_numbers", {.input = "3-4\n1\n"}, dialogue + sum("-1"), "", 0},
    {"leading_plus", {.input = "+5 2\n1\n"}, dialogue + sum("7"), "", 0},
    {"typed_ahead_on_one_line", {.input = "10 3 2\n"}, dialogue + difference("7"), "", 0},
    {"windows_line_ends", {.input = "12 5\r\n4\r\n"}, dialogue + quotient("2", "2"), "", 0},
    // Ctrl-Z in a file is a byte that is no number (on a Windows console, Ctrl-Z then Enter ends
    // the input). Either way the choice after it is never read.
    {"ctrl_z_before_the_choice",
     {.input = "12 5\r\n\x1a"
               "4\r\n"},
     dialogue,
     not_integer,
     1},
    {"every_white_space_is_skipped",
     {.input = "\t12\r\n\v 5\f4"},
     dialogue + quotient("2", "2"),
     "",
     0},
    {"leading_zeros",
     {.input = "-0000000000000000000012 0005\n0004"},
     dialogue + quotient("-2", "-2"),
     "",
     0},
    // The "-" that ends 2 begins the choice, -1: a reader that ate it would take 1, a sum.
    {"byte_after_number_is_left_for_next_read", {.input = "7 2-1\n"}, dialogue, "", 0},
    {"choice_0_writes_nothing_more", {.input = "1 2\n0\n"}, dialogue, "", 0},
    {"choice_5_writes_nothing_more", {.input = "1 2\n5\n"}, dialogue, "", 0},
    {"choice_minus_1_writes_nothing_more", {.input = "1 2\n-1\n"}, dialogue, "", 0},
    // The operations
    {"quotient_has_no_final_line_break",
     {.input = "7 2\n4\n"},
     dialogue + quotient("3", "1"),
     "",
     0},
    {"quotient_negative_dividend", {.input = "-7 2\n4\n"}, dialogue + quotient("-3", "-1"), "", 0},
    {"quotient_negative_divisor", {.input = "7 -2\n4\n"}, dialogue + quotient("-3", "1"), "", 0},
    {"quotient_both_negative", {.input = "-7 -2\n4\n"}, dialogue + quotient("3", "-1"), "", 0},
    {"quotient_smaller_dividend", {.input = "3 7\n4\n"}, dialogue + quotient("0", "3"), "", 0},
    {"quotient_zero_dividend", {.input = "0 5\n4\n"}, dialogue + quotient("0", "0"), "", 0},
    {"difference_subtracts_second", {.input = "3 7\n2\n"}, dialogue + difference("-4"), "", 0},
    {"product", {.input = "-6 7\n3\n"}, dialogue + product("-42"), "", 0},
    {"sum_wraps", {.input = "2147483647 1\n1\n"}, dialogue + sum("-2147483648"), "", 0},
    {"difference_wraps",
     {.input = "-2147483648 1\n2\n"},
     dialogue + difference("2147483647"),
     "",
     0},
    {"product_wraps_to_zero", {.input = "65536 65536\n3\n"}, dialogue + product("0"), "", 0},
    {"product_wraps_negative",
     {.input = "46341 46341\n3\n"},
     dialogue + product("-2147479015"),
     "",
     0},
    {"product_min_by_minus_1_wraps",
     {.input = "-2147483648 -1\n3\n"},
     dialogue + product("-2147483648"),
     "",
     0},
    {"zero_second_number_is_fine_for_sum", {.input = "5 0\n1\n"}, dialogue + sum("5"), "", 0},
    {"largest_number", {.input = "2147483647 -2147483648\n1\n"}, dialogue + sum("-1"), "", 0},
    {"largest_quotient",
     {.input = "2147483647 1\n4\n"},
     dialogue + quotient("2147483647", "0"),
     "",
     0},
    // The longest result the program writes: an 11-character quotient and a 2-character
    // remainder in the 67-byte message, 76 bytes and its terminating zero.
    {"widest_quotient_and_remainder",
     {.input = "-2147483647 2\n4\n"},
     dialogue + quotient("-1073741823", "-1"),
     "",
     0},
    // Division at its edges: -2147483648 / -1 has no 32-bit quotient and wraps as the other
    // operations do; -1 negates; a divisor of 0 is refused.
    {"quotient_by_minus_1_negates", {.input = "7 -1\n4\n"}, dialogue + quotient("-7", "0"), "", 0},
    {"min_divided_by_minus_1_wraps",
     {.input = "-2147483648 -1\n4\n"},
     dialogue + quotient("-2147483648", "0"),
     "",
     0},
    {"min_divided_by_2",
     {.input = "-2147483648 2\n4\n"},
     dialogue + quotient("-1073741824", "0"),
     "",
     0},
    {"divide_by_zero", {.input = "5 0\n4\n"}, dialogue, divide_by_zero, 1},
    // No number where one is expected, or one out of range: reported, and nothing more is asked.
    {"empty_input", {.input = ""}, ask_numbers, not_integer, 1},
    {"only_white_space", {.input = " \n\t\n"}, ask_numbers, not_integer, 1},
    {"first_is_not_a_number", {.input = "abc\n"}, ask_numbers, not_integer, 1},
    {"second_missing", {.input = "12\n"}, ask_numbers, not_integer, 1},
    {"second_is_not_a_number", {.input = "12 x\n"}, ask_numbers, not_integer, 1},
    {"choice_missing", {.input = "12 5\n"}, dialogue, not_integer, 1},
    {"choice_is_not_a_number", {.input = "12 5\nadd\n"}, dialogue, not_integer, 1},
    {"sign_without_digits", {.input = "+ 5 2\n1\n"}, ask_numbers, not_integer, 1},
    {"two_signs", {.input = "--5 2\n1\n"}, ask_numbers, not_integer, 1},
    // A sign is no number, even where the line ends after it: a reader that took it as 0 would
    // go on to ask for the operation.
    {"sign_then_line_end", {.input = "-\n5\n1\n"}, ask_numbers, not_integer, 1},
    {"nul_byte", {.input = std::string("12\0 5\n1\n", 8)}, ask_numbers, not_integer, 1},
    {"non_text_bytes", {.input = "\xff\xfe\x01"}, ask_numbers, not_integer, 1},
    {"one_past_largest", {.input = "2147483648 1\n1\n"}, ask_numbers, out_of_range, 1},
    {"one_past_smallest", {.input = "1 -2147483649\n1\n"}, ask_numbers, out_of_range, 1},
    {"many_digits", {.input = "99999999999999999999999999 1\n1\n"}, ask_numbers, out_of_range, 1},
    {"choice_out_of_range", {.input = "1 2\n4294967297\n"}, dialogue, out_of_range, 1},
    // A byte just outside a class of the reading is no part of a number, nor white space.
    {"slash_ends_a_number", {.input = "12/5\n4\n"}, ask_numbers, not_integer, 1},
    {"colon_ends_a_number", {.input = "12:5\n4\n"}, ask_numbers, not_integer, 1},
    {"backspace_is_no_white_space", {.input = "\b12 5\n4\n"}, ask_numbers, not_integer, 1},
    // The command line changes nothing.
    {"ignores_command_line_arguments",
     {.input = "12 5\n4\n", .arguments = {"--help", "3", "-v"}},
     dialogue + quotient("2", "2"),
     "",
     0},
    // Megabytes before a number: the reading keeps no more than one byte and its value.
    {"reads_past_megabytes_of_white_space_and_zeros",
     {.make_input = make_megabytes},
     dialogue + quotient("-2", "2"),
     "",
     0},
};

INSTANTIATE_TEST_SUITE_P(regression, whole_run, testing::ValuesIn(cases), case_name);

} // namespace
