// intcalc: an interactive calculator for two integers, speaking Korean in code page 949.
// Command-line arguments are ignored.
#include "console.h"
#include "dialogue.h"

int main()
{
    start_console();
    return close_output(end_console(run_dialogue(stdin)));
}
