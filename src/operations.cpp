#include "operations.h"

#include "console.h"
#include "messages.h"

#include <array>
#include <cstdio>

namespace {

// Wrap-around results, modulo 2^32, computed in unsigned arithmetic where overflow is defined;
// C++20 defines the conversion back to signed as two's complement.
std::int32_t add_wrapping(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t subtract_wrapping(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t multiply_wrapping(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Room for the longest message (67 bytes) with two numbers of 11 characters in place of its two
// placeholders.
using result_text = std::array<char, 96>;

} // namespace

// Each message is filled in first and then written whole, so that a Windows console gets it
// converted at once (console.h). A failed write leaves its mark on standard output's error
// indicator, which close_output() checks. snprintf's count is not needed, as result_text holds
// any message with its numbers.

void print_sum(std::int32_t first, std::int32_t second)
{
    result_text text;
    static_cast<void>(
        std::snprintf(text.data(), text.size(), msg_sum, add_wrapping(first, second)));
    write_text(stdout, text.data());
}

void print_difference(std::int32_t first, std::int32_t second)
{
    result_text text;
    static_cast<void>(
        std::snprintf(text.data(), text.size(), msg_difference, subtract_wrapping(first, second)));
    write_text(stdout, text.data());
}

void print_product(std::int32_t first, std::int32_t second)
{
    result_text text;
    static_cast<void>(
        std::snprintf(text.data(), text.size(), msg_product, multiply_wrapping(first, second)));
    write_text(stdout, text.data());
}

void print_quotient(std::int32_t first, std::int32_t second)
{
    // Dividing by -1 is negating, which wraps -2147483648 to itself instead of trapping.
    const std::int32_t quotient = second == -1 ? subtract_wrapping(0, first) : first / second;
    const std::int32_t remainder = subtract_wrapping(first, multiply_wrapping(quotient, second));
    result_text text;
    static_cast<void>(std::snprintf(text.data(), text.size(), msg_quotient, quotient, remainder));
    write_text(stdout, text.data());
}
