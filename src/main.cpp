// intcalc: an interactive calculator for two integers, speaking Korean in code page 949.
// Command-line arguments are ignored.
#include "console.h"
#include "dialogue.h"

int main()
{
    start_console();
    return close_output(hand_back_input_and_hold_window(run_dialogue(stdin)));
}
