// Reading one number: its value, its failures, and where in the input it stops.
#include "read_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct read_case {
    std::string input;
    read_status status;
    std::int32_t value; // when status is ok
    int next;           // the byte left for the next read, EOF at the end
};

const read_case reads[] = {
    {"42", read_status::ok, 42, EOF},
    {"  \n\t-17,", read_status::ok, -17, ','},
    {"+8 9", read_status::ok, 8, ' '},
    {"3-4", read_status::ok, 3, '-'},
    {"0x1A", read_status::ok, 0, 'x'},
    {"00000000000000000000000000002147483647", read_status::ok, 2147483647, EOF},
    {"-2147483648\n", read_status::ok, INT32_MIN, '\n'},
    {"2147483648\n", read_status::out_of_range, 0, '\n'},
    {"-2147483649 ", read_status::out_of_range, 0, ' '},
    {"4294967296", read_status::out_of_range, 0, EOF}, // 2^32: would wrap to 0 unchecked
    {"4294967338", read_status::out_of_range, 0, EOF}, // 2^32 + 42: would wrap to 42
    {"", read_status::not_integer, 0, EOF},
    {"   ", read_status::not_integer, 0, EOF},
    {"x1", read_status::not_integer, 0, 'x'},
    {"-", read_status::not_integer, 0, EOF},
    {"+-1", read_status::not_integer, 0, '-'},
    {"- 1", read_status::not_integer, 0, ' '},
    {std::string("\0001", 2), read_status::not_integer, 0, '\0'},
    // Each class beside its neighbours in ASCII: a byte one off a class's end is outside it.
    {"\t\n\v\f\r 5", read_status::ok, 5, EOF},  // every byte of white space
    {"\b5", read_status::not_integer, 0, '\b'}, // 0x08, below \t
    {"\x0e"
     "5",
     read_status::not_integer, 0, 0x0e}, // above \r
    {"\x1f"
     "5",
     read_status::not_integer, 0, 0x1f},             // below the blank
    {"!5", read_status::not_integer, 0, '!'},        // above it
    {"0123456789", read_status::ok, 123456789, EOF}, // every digit
    {"12/5", read_status::ok, 12, '/'},              // 0x2f, below '0'
    {"12:5", read_status::ok, 12, ':'},              // 0x3a, above '9'
    {"/5", read_status::not_integer, 0, '/'},
    {":5", read_status::not_integer, 0, ':'},
    {"*5", read_status::not_integer, 0, '*'}, // below '+'
    {",5", read_status::not_integer, 0, ','}, // between '+' and '-'
    {".5", read_status::not_integer, 0, '.'}, // above '-'
};

TEST(read_number, reads_like_percent_d_and_stops_at_the_first_other_byte)
{
    for (const read_case& r : reads) {
        std::FILE* stream = fmemopen(const_cast<char*>(r.input.data()), r.input.size(), "r");
        ASSERT_NE(stream, nullptr);
        std::int32_t value = -99;
        const read_status status = read_number(stream, value);
        EXPECT_EQ(status, r.status) << '"' << r.input << '"';
        EXPECT_EQ(value, status == read_status::ok ? r.value : -99) << '"' << r.input << '"';
        EXPECT_EQ(std::getc(stream), r.next) << '"' << r.input << '"';
        std::fclose(stream);
    }
}

// The dialogue's two reads share one stream: the second starts where the first stopped.
TEST(read_number, successive_reads_continue_where_the_last_stopped)
{
    char text[] = "10 3-2\n7";
    std::FILE* stream = fmemopen(text, sizeof text - 1, "r");
    ASSERT_NE(stream, nullptr);
    std::int32_t values[4] = {};
    for (std::int32_t& value : values) {
        ASSERT_EQ(read_number(stream, value), read_status::ok);
    }
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[1], 3);
    EXPECT_EQ(values[2], -2);
    EXPECT_EQ(values[3], 7);
    std::int32_t none = 0;
    EXPECT_EQ(read_number(stream, none), read_status::not_integer);
    std::fclose(stream);
}

// A stream that fails is not an input without a number: open for writing only, every read of it
// fails and sets its error indicator.
TEST(read_number, tells_a_failed_read_from_the_end_of_input)
{
    std::FILE* write_only = std::fopen("/dev/null", "w");
    ASSERT_NE(write_only, nullptr);
    std::int32_t value = -99;
    EXPECT_EQ(read_number(write_only, value), read_status::read_error);
    EXPECT_EQ(value, -99);
    std::fclose(write_only);
}

} // namespace
