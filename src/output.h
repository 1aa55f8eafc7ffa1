// Writing messages: results to standard output, failures to standard error.
#ifndef INTCALC_OUTPUT_H
#define INTCALC_OUTPUT_H

#include <cstdint>
#include <initializer_list>
#include <string_view>

// Writes message to standard output with each "%d" replaced, in order, by one of values in
// decimal. The message holds exactly as many placeholders as there are values.
void print_message(std::string_view message, std::initializer_list<std::int32_t> values = {});

// Pushes what is buffered to the screen before the program waits for input; false on failure.
bool flush_output();

// Writes message to standard error and returns the exit status of a failed run.
int report(std::string_view message);

// Closes standard output so that a failed final write is seen; returns status, or the failure.
int close_output(int status);

#endif
