// intcalc: an interactive calculator for two integers, speaking Korean in code page 949.
// Command-line arguments are ignored.
#include "dialogue.h"
#include "output.h"

#include <cstdio>

int main()
{
    return close_output(run_dialogue(stdin));
}
