// Every text of the program, byte for byte: the constants against an independent conversion of
// their Korean text (tests/texts.h), and against the byte lengths given below; and src/messages.h
// as a reader sees it, each Korean comment against the bytes of the constant below it.
#include "cp949.h"
#include "messages.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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
    {msg_ask_numbers, ask_numbers, 28},
    {msg_ask_operation, ask_operation, 30},
    {msg_menu, menu, 41},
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

// A C string literal's bytes: its "\xHH" and "\n" escapes, and adjacent pieces joined.
std::string literal_bytes(const std::string& source)
{
    std::string bytes;
    static const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
    for (std::sregex_iterator it(source.begin(), source.end(), piece), end; it != end; ++it) {
        const std::string text = (*it)[1];
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\') {
                bytes += text[i];
            } else if (text[++i] == 'n') {
                bytes += '\n';
            } else { // 'x' and two hex digits
                bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
        }
    }
    return bytes;
}

struct commented_text {
    std::string comment; // the Korean text as the comment gives it, "\n" as a line break
    std::string bytes;   // the constant below it
};

// Each // "..." comment of messages.h with the constant that follows it.
std::vector<commented_text> read_commented_texts()
{
    std::ifstream header(INTCALC_SOURCE_DIR "/src/messages.h");
    std::stringstream contents;
    contents << header.rdbuf();
    const std::string source = contents.str();
    static const std::regex entry(
        R"re(// "(.*)"\n(?://[^\n]*\n)*inline constexpr const char\* \w+ =([^;]*);)re");
    std::vector<commented_text> texts;
    for (std::sregex_iterator it(source.begin(), source.end(), entry), end; it != end; ++it) {
        const std::string comment = std::regex_replace((*it)[1].str(), std::regex(R"(\\n)"), "\n");
        texts.push_back({comment, literal_bytes((*it)[2])});
    }
    return texts;
}

TEST(messages, comments_are_the_korean_text_of_their_bytes)
{
    const std::vector<commented_text> texts = read_commented_texts();
    EXPECT_EQ(texts.size(), std::size(messages)) << "a constant without its comment";
    for (const commented_text& text : texts) {
        EXPECT_EQ(text.bytes, to_cp949(text.comment)) << text.comment;
    }
}

} // namespace
