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

} // namespace

read_status read_number(std::FILE* in, std::int32_t& number)
{
    int c = std::getc(in);
    while (is_space(c)) {
        c = std::getc(in);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::getc(in);
    }
    const bool has_digits = is_digit(c);
    // The magnitude sticks just past the largest allowed, so any count of digits reads safely.
    constexpr std::uint32_t largest = 2147483648U; // the magnitude of -2147483648
    std::uint32_t magnitude = 0;
    for (; is_digit(c); c = std::getc(in)) {
        const auto digit = static_cast<std::uint32_t>(c - '0');
        magnitude = magnitude > (largest - digit) / 10 ? largest + 1 : magnitude * 10 + digit;
    }
    // The byte goes back for the next reader; EOF cannot be pushed back, and need not be, so the
    // result is not looked at.
    static_cast<void>(std::ungetc(c, in));
    if (std::ferror(in) != 0) {
        return read_status::read_error;
    }
    if (!has_digits) {
        return read_status::not_integer;
    }
    if (magnitude > (negative ? largest : largest - 1)) {
        return read_status::out_of_range;
    }
    // Unsigned negation, then the modular conversion that C++20 defines.
    number = static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
    return read_status::ok;
}
