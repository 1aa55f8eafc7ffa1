// On a terminal each question is on the screen before the program waits for its answer: the
// tests type nothing until the question has arrived, and fail if it never does. The second one
// reads the dialogue on a UTF-8 terminal through luit, as the manual tells a user to.
#include "cp949.h"
#include "run_intcalc.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

TEST(terminal, each_question_is_on_the_screen_before_the_program_waits)
{
    // Raw mode: no echo of what is typed and no line-end translation, so the screen holds
    // exactly the program's bytes.
    termios mode{};
    cfmakeraw(&mode);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, &mode, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(tested().program.c_str(), tested().program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    converse(terminal, terminal, pid, to_cp949(texts::ask_numbers),
             to_cp949(texts::ask_operation_and_menu), to_cp949(texts::quotient("2", "2")));
    close(terminal);
}

// A luit that converts: luit 2 (Debian package luit), or the luit 1.1.1 of x11-utils with its
// encoding tables (xfonts-encodings), without which it cuts every byte to seven bits.
bool have_luit()
{
    return std::system("luit -V 2>&1 | grep -q '^luit - 2'") == 0 ||
           (std::system("command -v luit >/dev/null") == 0 &&
            std::system("test -d /usr/share/fonts/X11/encodings") == 0);
}

// What a UTF-8 terminal shows for text: line breaks as carriage return and line feed.
std::string with_terminal_line_ends(const std::string& text)
{
    return with_line_ends(text, "\r\n");
}

TEST(terminal, reads_as_utf8_through_luit)
{
    if (!have_luit()) {
        GTEST_SKIP()
            << "no luit that converts (on Debian 12: apt-get install x11-utils xfonts-encodings)";
    }
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        execlp("luit", "luit", "-encoding", "eucKR", tested().program.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // UTF-8 as it stands in this file; luit echoes what is typed.
    converse(terminal, terminal, pid, with_terminal_line_ends(texts::ask_numbers),
             with_terminal_line_ends("12 5\n" + texts::ask_operation_and_menu),
             with_terminal_line_ends("4\n" + texts::quotient("2", "2")));
    close(terminal);
}

} // namespace
