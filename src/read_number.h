// Reading one integer the way scanf's "%d" does, with the one case it leaves undefined, a number
// out of range, made a failure of its own, and every failure told apart.
#ifndef INTCALC_READ_NUMBER_H
#define INTCALC_READ_NUMBER_H

#include <cstdint>
#include <cstdio>

enum class read_status {
    ok,
    not_integer,  // no digits where a number was expected, or the input ended
    out_of_range, // the digits form a number outside -2147483648 to 2147483647
    read_error,   // the stream failed (its error indicator is set): not the input's fault
};

// Skips white space, takes an optional "+" or "-", then every decimal digit that follows.
// The first byte that cannot continue the number goes back to the stream, as "%d" leaves it,
// for the next read or for whoever reads the stream after the program.
// number is set only when the result is read_status::ok.
read_status read_number(std::FILE* in, std::int32_t& number);

#endif
