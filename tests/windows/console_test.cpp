// intcalc.exe on a console, as a Windows user meets it. Wine's console draws into a
// pseudo-terminal in UTF-8, so the terminal's text, its escape sequences and carriage returns
// taken out, is what a person reads. Each step waits for a text on the screen, then types.
#include "run_intcalc.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct step {
    std::string screen_ends_with; // UTF-8, without carriage returns
    std::string keys;             // typed once it does
};

// The fields stand in the order the table gives them, not the order that packs them closest.
struct console_case { // NOLINT(clang-analyzer-optin.performance.Padding)
    const char* name;
    std::vector<std::string> command; // run by Wine in intcalc.exe's folder
    std::vector<step> steps;
    std::optional<std::string> screen; // the whole screen at the end, where it is certain
    int status;
    std::string never_shown = {}; // a text that must not be on the screen, if any
    bool output_to_file = false;  // standard output into a file, the console keeping the rest
    std::string input_file = {};  // standard input from a file holding this, if not empty
};

void PrintTo(const console_case& c, std::ostream* os)
{
    *os << c.name;
}

// The terminal's text as a person reads it: escape sequences and carriage returns taken out.
std::string without_terminal_controls(const std::string& raw)
{
    static const std::regex controls("\x1b\\[[0-9;?]*[A-Za-z]|\x1b\\][^\x07]*\x07|\r");
    return std::regex_replace(raw, controls, "");
}

pid_t start_on_terminal(const console_case& c, int& terminal, const std::string& record)
{
    // Raw from the start, as Wine sets it only after the program may have written: no echo or
    // line ends from the terminal itself, only from Wine's console. Ctrl-C still interrupts, as
    // on a user's terminal: Wine turns the signal into the console's Ctrl-C event.
    termios mode{};
    cfmakeraw(&mode);
    mode.c_lflag |= ISIG;
    mode.c_cc[VINTR] = '\x03';
    const pid_t pid = forkpty(&terminal, nullptr, &mode, nullptr);
    if (pid == 0) {
        // A test runner may start tests with Ctrl-C ignored, and the ignoring would be inherited.
        signal(SIGINT, SIG_DFL);
        if (!record.empty()) {
            setenv("INTCALC_RUNNER_RECORD", record.c_str(), 1);
        }
        const std::string exe = tested().program;
        if (chdir(exe.substr(0, exe.rfind('/')).c_str()) != 0) {
            _exit(127);
        }
        if (c.output_to_file) {
            const int file = open("console_test.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(file, STDOUT_FILENO);
            close(file);
        }
        if (!c.input_file.empty()) {
            const int file = open("console_test.in", O_RDWR | O_CREAT | O_TRUNC, 0644);
            if (write(file, c.input_file.data(), c.input_file.size()) !=
                    static_cast<ssize_t>(c.input_file.size()) ||
                lseek(file, 0, SEEK_SET) != 0) {
                _exit(127);
            }
            dup2(file, STDIN_FILENO);
            close(file);
        }
        std::vector<std::string> words{tested().runner};
        words.insert(words.end(), c.command.begin(), c.command.end());
        if (words[1] == "launcher") {
            const char* launcher = std::getenv("INTCALC_LAUNCHER");
            words[1] = launcher == nullptr ? "launcher.exe" : launcher;
        }
        exec_words(words);
    }
    return pid;
}

using namespace texts;

const std::vector<std::string> alone = {"intcalc.exe"};
std::vector<std::string> in_cmd_at(const std::string& code_page)
{
    return {"cmd", "/c", "chcp " + code_page + " >nul & intcalc.exe"};
}
// launcher.exe (windows.cmake says where) starting intcalc.exe and waiting for it.
const std::vector<std::string> launched = {"launcher", "intcalc.exe"};

// The echo of what is typed stands on the screen between the program's lines.
const console_case cases[] = {
    {"alone_waits_for_enter_after_the_result",
     alone,
     {{ask_numbers, "12 5\r"}, {ask_operation_and_menu, "4\r"}, {press_enter, "\r"}},
     ask_numbers + "12 5\n" + ask_operation_and_menu + "4\n" + quotient("2", "2") + press_enter +
         "\n",
     0},
    // An Enter typed ahead, before the question to close came, is dropped.
    {"alone_drops_an_enter_typed_ahead",
     alone,
     {{ask_numbers, "7 2\r"}, {ask_operation_and_menu, "1\r\r"}, {press_enter, "\r"}},
     ask_numbers + "7 2\n" + ask_operation_and_menu + "1\n" + sum("9") + press_enter + "\n",
     0},
    {"alone_waits_after_an_error_and_keeps_its_status",
     alone,
     {{ask_numbers, "x\r"}, {press_enter, "\r"}},
     ask_numbers + "x\n" + not_integer + press_enter + "\n",
     1},
    {"backspace_mends_a_typing_slip",
     alone,
     {{ask_numbers, "7 3\x7f"
                    "2\r"},
      {ask_operation_and_menu, "3\r"},
      {press_enter, "\r"}},
     ask_numbers + "7 2\n" + ask_operation_and_menu + "3\n" + product("14") + press_enter + "\n",
     0},
    // Windows' status for a console program ended by Ctrl-C is 0xC000013A; Wine hands its low
    // byte to Linux. How Wine draws the ^C varies; the line about the input must not come.
    // Not covered: the half-second pause (pause_for_interrupt) after a console read that Ctrl-C
    // ended. This case passes with the pause and without it; only a real Windows console, where the
    // read returns before Windows ends the process, shows what the pause is for.
    {"ctrl_c_ends_the_run_without_a_line",
     alone,
     {{ask_numbers, "7 2\r"}, {ask_operation_and_menu, "\x03"}},
     std::nullopt,
     0x3A,
     not_integer},
    // Alone on its console, but with its output in a file: no window closes on what it wrote,
    // so it neither asks for Enter nor waits.
    {"alone_with_its_output_in_a_file_ends_at_once",
     alone,
     {{"", "12 5\r4\r"}},
     std::nullopt,
     0,
     press_enter,
     true},
    // Alone on its console, but with its answers from a file: nobody is at the keyboard to press
    // Enter, so it neither asks for it nor waits.
    {"alone_with_its_input_from_a_file_ends_at_once",
     alone,
     {},
     ask_numbers + ask_operation_and_menu + quotient("2", "2"),
     0,
     press_enter,
     false,
     "12 5\r\n4\r\n"},
    // Started by a program that waits for it, it shares its console with one other process (a
    // shell's cmd /c makes three under Wine): not alone, so it ends at once.
    {"started_by_a_launcher_ends_at_once",
     launched,
     {{ask_numbers, "6 3\r"}, {ask_operation_and_menu, "4\r"}},
     ask_numbers + "6 3\n" + ask_operation_and_menu + "4\n" + quotient("2", "0"),
     0},
    // The launcher hands on the program's status: a failed run is not reported as a success.
    {"started_by_a_launcher_keeps_its_status",
     launched,
     {{ask_numbers, "5 0\r"}, {ask_operation_and_menu, "4\r"}},
     ask_numbers + "5 0\n" + ask_operation_and_menu + "4\n" + divide_by_zero,
     1},
    {"utf8_console_in_cmd_ends_at_once",
     in_cmd_at("65001"),
     {{ask_numbers, "7 -2\r"}, {ask_operation_and_menu, "3\r"}},
     ask_numbers + "7 -2\n" + ask_operation_and_menu + "3\n" + product("-14"),
     0},
    {"korean_console_in_cmd_shows_an_error",
     in_cmd_at("949"),
     {{ask_numbers, "5 0\r"}, {ask_operation_and_menu, "4\r"}},
     ask_numbers + "5 0\n" + ask_operation_and_menu + "4\n" + divide_by_zero,
     1},
    {"english_console_in_cmd_off_the_menu",
     in_cmd_at("437"),
     {{ask_numbers, "1 2\r"}, {ask_operation_and_menu, "9\r"}},
     ask_numbers + "1 2\n" + ask_operation_and_menu + "9\n",
     0},
};

class console : public testing::TestWithParam<console_case> {};

TEST_P(console, shows_korean_and_ends_as_a_user_expects)
{
    const console_case& c = GetParam();
    int terminal = -1;
    const std::string record = make_record_file();
    const pid_t pid = start_on_terminal(c, terminal, record);
    ASSERT_GE(pid, 0);
    child_output screen(terminal, without_terminal_controls);
    for (const step& s : c.steps) {
        if (!screen.wait_for(s.screen_ends_with, 20)) { // Wine's first start is slow
            ADD_FAILURE() << "waited for: " << s.screen_ends_with << "\nscreen:\n" << screen.text();
            break; // to the end of the run, and what it tells
        }
        if (s.screen_ends_with == press_enter) {
            usleep(500000);
            ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "it did not wait for Enter";
        }
        ASSERT_EQ(write(terminal, s.keys.data(), s.keys.size()),
                  static_cast<ssize_t>(s.keys.size()));
    }
    const int status = wait_exit(pid, 20);
    screen.read_to_end();
    close(terminal);
    // Wine has now and then ended a run at once in CI, and nowhere else: a run that drew nothing
    // and ended is said as such, for CI to tell it from the program's failures.
    const std::string kept = take_record(record);
    if (screen.text().empty() && WIFEXITED(status) && WEXITSTATUS(status) != c.status) {
        ADD_FAILURE() << say_ended_at_once(kept);
    }
    ASSERT_TRUE(WIFEXITED(status)) << "killed, still running after 20 seconds; screen:\n"
                                   << screen.text();
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    if (c.screen) {
        EXPECT_EQ(screen.text(), *c.screen);
    }
    if (!c.never_shown.empty()) {
        EXPECT_EQ(screen.text().find(c.never_shown), std::string::npos) << screen.text();
    }
}

INSTANTIATE_TEST_SUITE_P(wine, console, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<console_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
