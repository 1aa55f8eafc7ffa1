// Reading one integer the way scanf's "%d" does, with the failures it leaves undefined made
// explicit.
#ifndef INTCALC_READ_NUMBER_H
#define INTCALC_READ_NUMBER_H

#include <cstdint>
#include <cstdio>

// A stream read one byte ahead. The byte that ends a number belongs to the next read; keeping
// it here instead of handing it back with ungetc spares the program one more library function
// to bind at start-up, the largest cost of a run.
struct input {
    std::FILE* stream;
    int ahead; // the next byte, already taken from stream; or nothing_ahead
};

inline constexpr int nothing_ahead = EOF - 1;

enum class read_status {
    ok,
    not_integer,  // no digits where a number was expected, or the input ended
    out_of_range, // the digits form a number outside -2147483648 to 2147483647
};

// Skips white space, takes an optional "+" or "-", then every decimal digit that follows.
// The first byte that cannot continue the number stays ahead, for the next read.
// number is set only when the result is read_status::ok.
read_status read_number(input& in, std::int32_t& number);

#endif
