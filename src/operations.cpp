#include "operations.h"

#include "messages.h"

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

} // namespace

// A write that fails leaves its mark on standard output's error indicator, which main() checks
// when it closes the stream; so the results of printf are not looked at here.

void print_sum(std::int32_t first, std::int32_t second)
{
    static_cast<void>(std::printf(msg_sum, add_wrapping(first, second)));
}

void print_difference(std::int32_t first, std::int32_t second)
{
    static_cast<void>(std::printf(msg_difference, subtract_wrapping(first, second)));
}

void print_product(std::int32_t first, std::int32_t second)
{
    static_cast<void>(std::printf(msg_product, multiply_wrapping(first, second)));
}

void print_quotient(std::int32_t first, std::int32_t second)
{
    // Dividing by -1 is negating, which wraps -2147483648 to itself instead of trapping.
    const std::int32_t quotient = second == -1 ? subtract_wrapping(0, first) : first / second;
    const std::int32_t remainder = subtract_wrapping(first, multiply_wrapping(quotient, second));
    static_cast<void>(std::printf(msg_quotient, quotient, remainder));
}
