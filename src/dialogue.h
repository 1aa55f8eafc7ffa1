// The whole conversation of one run: two numbers, a choice, at most one result.
#ifndef INTCALC_DIALOGUE_H
#define INTCALC_DIALOGUE_H

#include <cstdio>

// Asks on standard output, reads the answers from stream, and returns the exit status. Failures are
// reported on standard error in one line each, and end the dialogue at once.
int run_dialogue(std::FILE* stream);

#endif
