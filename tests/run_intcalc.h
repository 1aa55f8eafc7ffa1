// Running the intcalc program as its own process, with chosen standard streams, and talking to it
// as a person or a front end does: answering each question only once it has arrived. Also the
// one kind of table of whole runs that the test files share.
#ifndef INTCALC_TESTS_RUN_INTCALC_H
#define INTCALC_TESTS_RUN_INTCALC_H

#include <gtest/gtest.h>

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

// What a child has written to a descriptor so far, as a filter shows it (the bytes as they are, or
// a terminal's text without its escapes), read as it comes, each wait with a deadline.
class child_output {
public:
    using filter = std::string (*)(const std::string& raw);

    explicit child_output(int fd, filter show = nullptr) : fd_(fd), show_(show)
    {
    }

    // Reads until text() ends with text; false if it does not within seconds, or the output
    // ends first.
    bool wait_for(const std::string& text, int seconds = 10);

    // Reads what else comes: until the output ends, or half a second passes without a byte.
    void read_to_end();

    [[nodiscard]] const std::string& text() const
    {
        return text_;
    }

private:
    // Reads what there is within milliseconds; false once the output has ended.
    bool read_some(int milliseconds);

    int fd_;
    filter show_;
    std::string raw_;
    std::string text_;
};

// The program under test and how it runs, from the test program's command line (test_main.cpp;
// CMake's intcalc_add_whole_runs gives it for each build the tests are registered for).
struct tested_program {
    std::string program;           // --program=: intcalc, intcalc.exe or intcalc.wasm
    std::string runner;            // --runner=: what runs it, if anything (qemu, Wine, node)
    std::string line_end = "\n";   // --line-end=crlf: each "\n" of a text is written "\r\n"
    std::string no_closed_streams; // --no-closed-streams=WHY: the runner cannot start a program
                                   // with a standard descriptor closed
    std::string no_preload;        // --no-preload=WHY: a preloaded library cannot reach it
};

tested_program& tested();

enum class stream_state {
    open,        // a file: the input given, or a file that keeps what is written
    closed,      // the descriptor is not open
    full_device, // standard output only: /dev/full, where every write fails
    closed_pipe, // standard output only: a pipe whose reader has gone
    directory,   // standard input only: "/", where every read fails
    silent_pipe, // standard input only: a pipe that holds the input given, and whose writer
                 // then neither writes more nor closes it
};

struct run_options {
    std::string input = {}; // what standard input holds
    // Builds the input in place of input, only where the row runs: an input of megabytes built
    // with the table would be built by every test process, whichever row it runs.
    std::string (*make_input)() = nullptr;
    stream_state in = stream_state::open;
    stream_state out = stream_state::open;
    bool merged = false; // standard error into the same file as standard output, as 2>&1 does
    std::vector<std::string> arguments = {};
    std::string preload = {};                  // a library for LD_PRELOAD, or none
    std::vector<std::string> environment = {}; // more variables, as NAME=value
    // What the output may take and no byte more (RLIMIT_FSIZE): this text, UTF-8 as texts.h has it,
    // as the tested program writes it; "" for no limit.
    std::string output_room = {};
};

struct run_result {
    std::string out;        // standard output, exactly as written (with standard error when merged)
    std::string err;        // standard error, exactly as written
    int status = 0;         // exit status, or 128 + signal; 128 + SIGKILL after ten seconds
    std::string rest;       // what the input file holds past the point where the program left it
    bool untouched = false; // the run read no byte of its input and wrote none
    std::string record;     // the runner's record of the run, where it keeps one (make_record_file)
};

run_result run_intcalc(const run_options& options);

// Starts the program with in as its standard input, out as its standard output and err as its
// standard error.
pid_t spawn_intcalc(int in, int out, int err = 2 /* the test's own */);

// A file for the runner's record of a run, which the runner is told of in INTCALC_RUNNER_RECORD
// (Wine's keeps its client's process events there: windows.cmake), or "" where none is kept:
// only with a runner, and only where INTCALC_RECORD_RUNS is set (CI sets it).
std::string make_record_file();

// What the runner recorded in file, which is then removed; "" for no file.
std::string take_record(const std::string& file);

// What a failed test says of a run that ended before it read or wrote a byte, with the
// runner's record of it: CI counts these lines.
std::string say_ended_at_once(const std::string& record);

// Runs words[0] with the arguments that follow, in place of this (child) process.
[[noreturn]] void exec_words(std::vector<std::string> words);

// The wait status of pid, which is killed if it has not ended within the given time.
int wait_exit(pid_t pid, int seconds = 10);

// text with each "\n" as line_end.
std::string with_line_ends(const std::string& text, const std::string& line_end);

// A text as the program writes it: each "\n" is the platform's line end.
std::string with_tested_line_ends(const std::string& text);

// Answers 12 and 5, then 4, each only once its question has arrived on from; then expects
// exactly ask, menu and result, in that order, and a clean exit of pid.
void converse(int from, int to, pid_t pid, const std::string& ask, const std::string& menu,
              const std::string& result);

// A row of a table of whole runs: how the program runs, and what it must write (UTF-8, as
// tests/texts.h has the texts; compared as the code page 949 bytes it writes) and end with.
struct run_case {
    const char* name;
    run_options options;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const run_case& c, std::ostream* os);
std::string case_name(const testing::TestParamInfo<run_case>& info);

// Tables instantiate it: INSTANTIATE_TEST_SUITE_P(table, whole_run, ValuesIn(rows), case_name).
// Its test, writes_exact_bytes_and_status, stands in run_intcalc.cpp.
class whole_run : public testing::TestWithParam<run_case> {};

#endif
