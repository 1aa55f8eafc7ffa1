// The regression table: input bytes in, exact standard output, standard error and exit status
// out. Expected texts are UTF-8 here and converted to code page 949 by iconv before comparing.
#include "cp949.h"
#include "run_intcalc.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string ask = "두개의 정수를 입력해주세요!\n";
const std::string menu =
    "원하시는 연산을 선택해주세요!\n1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n";
const std::string dialogue = ask + menu;

std::string sum(const std::string& n)
{
    return dialogue + "입력하신 숫자를 더한 값은 " + n + " 입니다.\n";
}
std::string difference(const std::string& n)
{
    return dialogue + "입력하신 숫자를 뺀 값은 " + n + " 입니다.\n";
}
std::string product(const std::string& n)
{
    return dialogue + "입력하신 숫자를 곱한 값은 " + n + " 입니다.\n";
}
std::string quotient(const std::string& q, const std::string& r)
{
    return dialogue + "입력하신 숫자를 나눈 값은 " + q + " 입니다.\n 그리고 나머지 값은 " + r +
           " 입니다.";
}

const std::string not_integer = "정수를 읽을 수 없습니다.\n";
const std::string out_of_range = "입력한 정수가 범위(-2147483648 ~ 2147483647)를 벗어났습니다.\n";
const std::string divide_by_zero = "0으로 나눌 수 없습니다.\n";

struct dialogue_case {
    const char* name;
    std::string input;
    std::string out; // UTF-8
    std::string err; // UTF-8
    int status;
};

// Test names say what the case is about; gtest wants them as identifiers.
void PrintTo(const dialogue_case& c, std::ostream* os)
{
    *os << c.name;
}

const dialogue_case cases[] = {
    // The dialogue
    {"sum", "3 4\n1\n", sum("7"), "", 0},
    {"numbers_on_two_lines", "3\n4\n1\n", sum("7"), "", 0},
    {"sign_separates_numbers", "3-4\n1\n", sum("-1"), "", 0},
    {"leading_plus", "+5 2\n1\n", sum("7"), "", 0},
    {"typed_ahead_on_one_line", "10 3 2\n", difference("7"), "", 0},
    {"windows_line_ends", "12 5\r\n4\r\n", quotient("2", "2"), "", 0},
    // Ctrl-Z ends the input on Windows; elsewhere it is a byte that is no number. Either way the
    // choice after it is never read.
    {"ctrl_z_before_the_choice",
     "12 5\r\n\x1a"
     "4\r\n",
     dialogue, not_integer, 1},
    {"every_white_space_is_skipped", "\t12\r\n\v 5\f4", quotient("2", "2"), "", 0},
    {"leading_zeros", "-0000000000000000000012 0005\n0004", quotient("-2", "-2"), "", 0},
    // The "-" that ends 2 begins the choice, -1: a reader that ate it would take 1, a sum.
    {"byte_after_number_is_left_for_next_read", "7 2-1\n", dialogue, "", 0},
    {"choice_0_writes_nothing_more", "1 2\n0\n", dialogue, "", 0},
    {"choice_5_writes_nothing_more", "1 2\n5\n", dialogue, "", 0},
    {"choice_minus_1_writes_nothing_more", "1 2\n-1\n", dialogue, "", 0},
    // The operations
    {"quotient_has_no_final_line_break", "7 2\n4\n", quotient("3", "1"), "", 0},
    {"quotient_negative_dividend", "-7 2\n4\n", quotient("-3", "-1"), "", 0},
    {"quotient_negative_divisor", "7 -2\n4\n", quotient("-3", "1"), "", 0},
    {"quotient_both_negative", "-7 -2\n4\n", quotient("3", "-1"), "", 0},
    {"quotient_smaller_dividend", "3 7\n4\n", quotient("0", "3"), "", 0},
    {"quotient_zero_dividend", "0 5\n4\n", quotient("0", "0"), "", 0},
    {"difference_subtracts_second", "3 7\n2\n", difference("-4"), "", 0},
    {"product", "-6 7\n3\n", product("-42"), "", 0},
    {"sum_wraps", "2147483647 1\n1\n", sum("-2147483648"), "", 0},
    {"difference_wraps", "-2147483648 1\n2\n", difference("2147483647"), "", 0},
    {"product_wraps_to_zero", "65536 65536\n3\n", product("0"), "", 0},
    {"product_wraps_negative", "46341 46341\n3\n", product("-2147479015"), "", 0},
    {"product_min_by_minus_1_wraps", "-2147483648 -1\n3\n", product("-2147483648"), "", 0},
    {"zero_second_number_is_fine_for_sum", "5 0\n1\n", sum("5"), "", 0},
    {"largest_quotient", "2147483647 1\n4\n", quotient("2147483647", "0"), "", 0},
    // Faults the program mends
    {"min_divided_by_minus_1_wraps", "-2147483648 -1\n4\n", quotient("-2147483648", "0"), "", 0},
    {"min_divided_by_2", "-2147483648 2\n4\n", quotient("-1073741824", "0"), "", 0},
    {"divide_by_zero", "5 0\n4\n", dialogue, divide_by_zero, 1},
    {"empty_input", "", ask, not_integer, 1},
    {"only_white_space", " \n\t\n", ask, not_integer, 1},
    {"first_is_not_a_number", "abc\n", ask, not_integer, 1},
    {"second_missing", "12\n", ask, not_integer, 1},
    {"second_is_not_a_number", "12 x\n", ask, not_integer, 1},
    {"choice_missing", "12 5\n", dialogue, not_integer, 1},
    {"choice_is_not_a_number", "12 5\nadd\n", dialogue, not_integer, 1},
    {"sign_without_digits", "+ 5 2\n1\n", ask, not_integer, 1},
    {"two_signs", "--5 2\n1\n", ask, not_integer, 1},
    {"nul_byte", std::string("12\0 5\n1\n", 8), ask, not_integer, 1},
    {"non_text_bytes", "\xff\xfe\x01", ask, not_integer, 1},
    {"largest_number", "2147483647 -2147483648\n1\n", sum("-1"), "", 0},
    {"one_past_largest", "2147483648 1\n1\n", ask, out_of_range, 1},
    {"one_past_smallest", "1 -2147483649\n1\n", ask, out_of_range, 1},
    {"many_digits", "99999999999999999999999999 1\n1\n", ask, out_of_range, 1},
    {"choice_out_of_range", "1 2\n4294967297\n", dialogue, out_of_range, 1},
};

class dialogue_table : public testing::TestWithParam<dialogue_case> {};

TEST_P(dialogue_table, writes_exact_bytes_and_status)
{
    const dialogue_case& c = GetParam();
    const run_result result = run_intcalc({.input = c.input});
    EXPECT_EQ(result.out, as_written(to_cp949(c.out))) << "as UTF-8: " << to_utf8(result.out);
    EXPECT_EQ(result.err, as_written(to_cp949(c.err)));
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(regression, dialogue_table, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<dialogue_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(dialogue, ignores_command_line_arguments)
{
    const run_result result =
        run_intcalc({.input = "12 5\n4\n", .arguments = {"--help", "3", "-v"}});
    EXPECT_EQ(result.out, as_written(to_cp949(quotient("2", "2"))));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// Megabytes before a number: the reading keeps no more than one byte and its value.
TEST(dialogue, reads_past_megabytes_of_white_space_and_zeros)
{
    const std::string input = std::string(3 << 20, ' ') + std::string(3 << 20, '0') + "12\n" +
                              std::string(1 << 20, '\n') + "-5 4";
    const run_result result = run_intcalc({.input = input});
    EXPECT_EQ(result.out, as_written(to_cp949(quotient("-2", "2"))));
    EXPECT_EQ(result.status, 0);
}

} // namespace
