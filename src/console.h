// Where Linux and Windows differ: how a text reaches the screen, and how a run begins and ends
// on a console. console_posix.cpp and console_windows.cpp each define these; the build takes
// the one for its system.
#ifndef INTCALC_CONSOLE_H
#define INTCALC_CONSOLE_H

#include <cstdio>

// Before the dialogue. Windows: standard input is read as bytes, so that where the program
// stops reading is where the input's file position can be put back; and Ctrl-C is handled, so
// that it ends the run with Windows' status for it (see pause_for_interrupt).
void start_console();

// Writes a finished text to stream (stdout or stderr), as code page 949 bytes; a Windows
// console gets it as UTF-16 instead, which it shows as Korean whatever its code page. A write
// that fails sets the stream's error indicator, as fputs does.
void write_text(std::FILE* stream, const char* text);

// Called when a read of in failed: no number, one out of range, or a stream that failed.
// Windows: Ctrl-C ends a console read as the end of the input would, and Windows ends the
// process from another thread a moment later; this gives it that moment, so that no line about
// the input is written for a Ctrl-C.
void pause_for_interrupt(std::FILE* in);

// After the dialogue, with its exit status, which it returns. Windows: the input the program did
// not use is handed back to the next reader of a file, and a program alone on its console (its
// window closes when it ends) asks for Enter before it ends.
int hand_back_input_and_hold_window(int status);

#endif
