#include "read_number.h"

namespace {

// White space of the "C" locale, which is what "%d" skips.
bool is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

int take_byte(input& in)
{
    const int c = in.ahead == nothing_ahead ? std::getc(in.stream) : in.ahead;
    in.ahead = nothing_ahead;
    return c;
}

} // namespace

read_status read_number(input& in, std::int32_t& number)
{
    int c = take_byte(in);
    while (is_space(c)) {
        c = take_byte(in);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = take_byte(in);
    }
    if (!is_digit(c)) {
        in.ahead = c;
        return read_status::not_integer;
    }
    // The magnitude sticks just past the largest allowed, so any count of digits reads safely.
    constexpr std::uint32_t largest = 2147483648U; // the magnitude of -2147483648
    std::uint32_t magnitude = 0;
    for (; is_digit(c); c = take_byte(in)) {
        const auto digit = static_cast<std::uint32_t>(c - '0');
        magnitude = magnitude > (largest - digit) / 10 ? largest + 1 : magnitude * 10 + digit;
    }
    in.ahead = c;
    if (magnitude > (negative ? largest : largest - 1)) {
        return read_status::out_of_range;
    }
    // Unsigned negation, then the modular conversion that C++20 defines.
    number = static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
    return read_status::ok;
}
