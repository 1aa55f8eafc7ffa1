// Every text of the program, byte for byte: the constants against an independent conversion of
// their Korean text, and against the stored lengths they are known by.
#include "cp949.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct message_case {
    std::string_view bytes;
    std::string_view utf8;
    std::size_t length; // -1 where no length is on record
};

const message_case messages[] = {
    {msg_ask_numbers, "두개의 정수를 입력해주세요!\n", 28},
    {msg_ask_operation, "원하시는 연산을 선택해주세요!\n", 30},
    {msg_menu, "1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n", 41},
    {msg_sum, "입력하신 숫자를 더한 값은 %d 입니다.\n", 37},
    {msg_difference, "입력하신 숫자를 뺀 값은 %d 입니다.\n", 35},
    {msg_product, "입력하신 숫자를 곱한 값은 %d 입니다.\n", 37},
    {msg_quotient, "입력하신 숫자를 나눈 값은 %d 입니다.\n 그리고 나머지 값은 %d 입니다.", 67},
    {msg_not_integer, "정수를 읽을 수 없습니다.\n", static_cast<std::size_t>(-1)},
    {msg_out_of_range, "입력한 정수가 범위(-2147483648 ~ 2147483647)를 벗어났습니다.\n",
     static_cast<std::size_t>(-1)},
    {msg_divide_by_zero, "0으로 나눌 수 없습니다.\n", static_cast<std::size_t>(-1)},
    {msg_read_failed, "입력을 읽지 못했습니다.\n", static_cast<std::size_t>(-1)},
    {msg_output_failed, "출력에 실패했습니다.\n", static_cast<std::size_t>(-1)},
    {msg_press_enter, "\n창을 닫으려면 Enter 키를 누르세요.", static_cast<std::size_t>(-1)},
};

TEST(messages, are_the_code_page_949_bytes_of_their_korean_text)
{
    for (const message_case& m : messages) {
        EXPECT_EQ(m.bytes, to_cp949(m.utf8)) << m.utf8;
        if (m.length != static_cast<std::size_t>(-1)) {
            EXPECT_EQ(m.bytes.size(), m.length) << m.utf8;
        }
    }
}

// Every syllable used lies in EUC-KR, so the bytes read the same there: decoding them as
// EUC-KR gives back the Korean text. Code page 949's extra syllables (such as "똠", 0x8C 0x63)
// would fail here.
TEST(messages, read_the_same_in_euc_kr)
{
    for (const message_case& m : messages) {
        EXPECT_EQ(euc_kr_to_utf8(m.bytes), m.utf8);
    }
}

} // namespace
