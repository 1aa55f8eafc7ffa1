// Windows: the console's code page is the user's and is left alone; each text is converted from
// code page 949 to UTF-16 and written with WriteConsoleW, which shows it whatever that code page
// is. Pipes and files get the code page 949 bytes, with the C runtime's CRLF line ends.
#include "console.h"

#include "messages.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

HANDLE handle_of(std::FILE* stream)
{
    // The C runtime gives a descriptor's handle as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// text as UTF-16, each line break as CR LF, as the C runtime writes it; false if it does not fit
// or is not code page 949.
bool to_console_text(const char* text, std::array<wchar_t, 256>& wide, DWORD& length)
{
    const std::string_view source(text);
    std::array<char, 256> lines{};
    std::size_t size = 0;
    std::size_t taken = 0;
    // size + 2 < lines.size() keeps both writes of a character within lines.
    for (; taken < source.size() && size + 2 < lines.size(); ++taken) {
        if (source[taken] == '\n') {
            lines[size++] = '\r'; // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
        }
        lines[size++] = source[taken]; // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
    }
    const int converted =
        MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, lines.data(), static_cast<int>(size),
                            wide.data(), static_cast<int>(wide.size()));
    length = static_cast<DWORD>(converted);
    return taken == source.size() && converted > 0;
}

// Each program on the console is counted; started from Explorer, the Start menu or a shortcut,
// intcalc is alone on a console that closes with it.
bool owns_its_window()
{
    std::array<DWORD, 2> processes{};
    return GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size())) == 1;
}

// Waits for Enter, or the end of the console's input. What was typed ahead is dropped first, so
// that it cannot end the wait at once.
void wait_for_enter(HANDLE console)
{
    FlushConsoleInputBuffer(console);
    std::array<wchar_t, 64> typed{};
    DWORD count = 0;
    while (ReadConsoleW(console, typed.data(), static_cast<DWORD>(typed.size()), &count, nullptr) !=
               0 &&
           count > 0) {
        const auto is_enter = [](wchar_t key) { return key == L'\r' || key == L'\n'; };
        if (std::ranges::any_of(std::span(typed).first(count), is_enter)) {
            return;
        }
    }
}

// Ctrl-C and Ctrl-Break end the run as Windows' own handler does, with STATUS_CONTROL_C_EXIT
// (Wine's own ends it with status 0).
BOOL WINAPI end_on_interrupt(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        ExitProcess(STATUS_CONTROL_C_EXIT);
    }
    return FALSE;
}

} // namespace

void start_console()
{
    SetConsoleCtrlHandler(end_on_interrupt, TRUE);
    // Binary: the C runtime's file position is then exact, and CR, left in, is white space to
    // the reader.
    _setmode(_fileno(stdin), _O_BINARY);
}

void write_text(std::FILE* stream, const char* text)
{
    HANDLE handle = handle_of(stream);
    std::array<wchar_t, 256> wide{};
    DWORD length = 0;
    if (!is_console(handle) || !to_console_text(text, wide, length)) {
        static_cast<void>(std::fputs(text, stream));
        return;
    }
    static_cast<void>(std::fflush(stream));
    DWORD written = 0;
    if (WriteConsoleW(handle, wide.data(), length, &written, nullptr) == 0) {
        // The bytes go the ordinary way; if that fails too, the stream's error indicator says so.
        static_cast<void>(std::fputs(text, stream));
    }
}

void pause_for_interrupt(std::FILE* in)
{
    // Ctrl-C ends a console read with nothing read (as Ctrl-Z then Enter does), and Windows runs
    // end_on_interrupt() on a thread of its own a moment later: half a second lets it end the
    // process first. After Ctrl-Z the line about the input comes that much later.
    if ((std::feof(in) != 0 || std::ferror(in) != 0) && is_console(handle_of(in))) {
        Sleep(500);
    }
}

int hand_back_input_and_hold_window(int status)
{
    // The C runtime reads ahead; putting the file position back to what the program used leaves
    // the rest for the next reader, as exit() does on POSIX systems. Pipes cannot seek, and need
    // not.
    static_cast<void>(std::fseek(stdin, 0, SEEK_CUR));
    HANDLE input = handle_of(stdin);
    if (owns_its_window() && is_console(input) && is_console(handle_of(stdout))) {
        write_text(stdout, msg_press_enter);
        wait_for_enter(input);
    }
    return status;
}
