// The conversation: two numbers, a choice, at most one result. Answers come from in; questions
// go to standard output, failures to standard error.
#ifndef INTCALC_DIALOGUE_H
#define INTCALC_DIALOGUE_H

#include <cstdio>

// Returns the exit status. A failure ends the dialogue at once with one line on standard error;
// an output that cannot take a question ends it quietly, and close_output() says so.
int run_dialogue(std::FILE* in);

// Flushes and closes standard output; a failure, now or earlier, is reported and turns status
// into a failure, as the GNU core utilities do.
int close_output(int status);

#endif
