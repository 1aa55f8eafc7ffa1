// Linux and other POSIX systems: the bytes go as they are, a terminal's encoding is the user's
// (luit or iconv convert them), Ctrl-C ends the process before a read returns, and exit() hands
// unread input back to a seekable file as POSIX asks of it.
#include "console.h"

void start_console()
{
}

void write_text(std::FILE* stream, const char* text)
{
    // A failure stays in the stream's error indicator, which the dialogue checks.
    static_cast<void>(std::fputs(text, stream));
}

void pause_for_interrupt(std::FILE* /*in*/)
{
}

int hand_back_input_and_hold_window(int status)
{
    return status;
}
