// Every text of the program, byte for byte: the constants against an independent conversion of
// their Korean text (tests/texts.h), and against the byte lengths given below.
#include "cp949.h"
#include "messages.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace texts;

// The byte lengths of the texts that the program started with, which they must keep;
// the texts added since have none.
constexpr std::size_t no_length = static_cast<std::size_t>(-1);

struct message_case {
    std::string_view bytes;
    std::string utf8;
    std::size_t length;
};

const message_case messages[] = {
    {msg_ask_numbers, ask, 28},
    {msg_ask_operation, ask_operation, 30},
    {msg_menu, choices, 41},
    {msg_sum, sum("%d"), 37},
    {msg_difference, difference("%d"), 35},
    {msg_product, product("%d"), 37},
    {msg_quotient, quotient("%d", "%d"), 67},
    {msg_not_integer, not_integer, no_length},
    {msg_out_of_range, out_of_range, no_length},
    {msg_divide_by_zero, divide_by_zero, no_length},
    {msg_read_failed, read_failed, no_length},
    {msg_output_failed, output_failed, no_length},
    {msg_press_enter, press_enter, no_length},
};

TEST(messages, are_the_code_page_949_bytes_of_their_korean_text)
{
    for (const message_case& m : messages) {
        EXPECT_EQ(m.bytes, to_cp949(m.utf8)) << m.utf8;
        if (m.length != no_length) {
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
