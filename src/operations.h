// The four operations of the menu. Each computes in 32-bit two's-complement arithmetic and
// writes its one result message to standard output.
#ifndef INTCALC_OPERATIONS_H
#define INTCALC_OPERATIONS_H

#include <cstdint>

void print_sum(std::int32_t first, std::int32_t second);
void print_difference(std::int32_t first, std::int32_t second);
void print_product(std::int32_t first, std::int32_t second);
// second must not be 0; the dialogue turns a divisor of 0 away before calling.
void print_quotient(std::int32_t first, std::int32_t second);

#endif
