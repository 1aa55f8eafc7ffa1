// On a terminal each question is on the screen before the program waits for its answer: the
// tests type nothing until the question has arrived, and fail if it never does. The second one
// reads the dialogue on a UTF-8 terminal through luit, as the manual tells a user to.
#include "cp949.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Reads from the terminal until screen ends with expected, or gives up after a few seconds.
bool wait_for(int terminal, std::string& screen, const std::string& expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!screen.ends_with(expected)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{terminal, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[256];
        const ssize_t n = read(terminal, chunk, sizeof chunk);
        if (n <= 0) {
            return false;
        }
        screen.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

void type(int terminal, const std::string& keys)
{
    ASSERT_EQ(write(terminal, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

// Answers 12 and 5, then 4, each only once its question is on the screen; then expects exactly
// the dialogue on the screen and a clean exit.
void converse(int terminal, pid_t pid, const std::string& ask, const std::string& menu,
              const std::string& result)
{
    std::string screen;
    EXPECT_TRUE(wait_for(terminal, screen, ask)) << "no question before any answer: " << screen;
    type(terminal, "12 5\n");
    EXPECT_TRUE(wait_for(terminal, screen, ask + menu)) << "no menu after the numbers: " << screen;
    type(terminal, "4\n");
    EXPECT_TRUE(wait_for(terminal, screen, ask + menu + result))
        << "no result after the choice: " << screen;
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(screen, ask + menu + result);
}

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
        execl(INTCALC_PATH, INTCALC_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    converse(terminal, pid, to_cp949("두개의 정수를 입력해주세요!\n"),
             to_cp949("원하시는 연산을 선택해주세요!\n1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n"),
             to_cp949("입력하신 숫자를 나눈 값은 2 입니다.\n 그리고 나머지 값은 2 입니다."));
}

// luit 2 (Debian package luit), found on PATH.
bool have_luit()
{
    return std::system("luit -V 2>&1 | grep -q '^luit - 2'") == 0;
}

// What a UTF-8 terminal shows for text: line breaks as carriage return and line feed.
std::string as_shown(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        shown += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return shown;
}

TEST(terminal, reads_as_utf8_through_luit)
{
    if (!have_luit()) {
        GTEST_SKIP() << "luit 2 is not installed (apt-get install luit)";
    }
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        execlp("luit", "luit", "-encoding", "eucKR", INTCALC_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    // UTF-8 as it stands in this file; luit echoes what is typed.
    converse(
        terminal, pid, as_shown("두개의 정수를 입력해주세요!\n"),
        as_shown("12 5\n원하시는 연산을 선택해주세요!\n1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n"),
        as_shown("4\n입력하신 숫자를 나눈 값은 2 입니다.\n 그리고 나머지 값은 2 입니다."));
}

} // namespace
