// Every text of the program, byte for byte: the constants against an independent conversion of
// their Korean text (tests/texts.h), and against the byte lengths given below; and src/messages.h
// as a reader sees it, each Korean comment against the bytes of the constant below it.
#include "cp949.h"
#include "messages.h"
#include "source_files.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace texts;

// The byte lengths of the texts the program was first written with (the menu's is 41): a second
// count of each, so that a byte lost or added shows even where a text and its copy agree. A text
// changed on purpose gives its new length here too; the texts added since have none.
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

struct commented_text {
    std::string comment; // the Korean text as the comment gives it, "\n" as a line break
    std::string bytes;   // the constant below it
};

// A comment's text with its "\n" escapes as line breaks.
std::string unescape_line_breaks(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text.substr(i, 2) == "\\n";
        result += escape ? '\n' : text[i];
        i += escape ? 1 : 0;
    }
    return result;
}

// Each // "..." comment of messages.h with the constant that follows it, other comment lines
// between them.
std::vector<commented_text> read_commented_texts()
{
    const std::vector<std::string> lines = split_lines(read_source_file("src/messages.h"));
    std::vector<commented_text> texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.starts_with("// \"") || !line.ends_with('"') || line.size() < 5) {
            continue;
        }
        std::size_t next = i + 1;
        while (next < lines.size() && lines[next].starts_with("//")) {
            ++next;
        }
        if (next == lines.size() || !lines[next].starts_with("inline constexpr const char* ")) {
            continue;
        }
        std::string definition;
        for (; next < lines.size() && !definition.ends_with(';'); ++next) {
            definition += lines[next];
        }
        texts.push_back(
            {unescape_line_breaks(line.substr(4, line.size() - 5)), c_literal_bytes(definition)});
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
