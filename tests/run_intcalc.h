// Running the intcalc program as its own process, with chosen standard streams, and talking to it
// as a person or a front end does: answering each question only once it has arrived.
#ifndef INTCALC_TESTS_RUN_INTCALC_H
#define INTCALC_TESTS_RUN_INTCALC_H

#include <sys/types.h>

#include <string>
#include <vector>

enum class stream_state {
    open,        // a file: the input given, or a file that keeps what is written
    closed,      // the descriptor is not open
    full_device, // standard output only: /dev/full, where every write fails
    directory,   // standard input only: "/", where every read fails
};

struct run_options {
    std::string input = {}; // what standard input holds
    stream_state in = stream_state::open;
    stream_state out = stream_state::open;
    bool merged = false; // standard error into the same file as standard output, as 2>&1 does
    std::vector<std::string> arguments = {};
};

struct run_result {
    std::string out;  // standard output, exactly as written (with standard error when merged)
    std::string err;  // standard error, exactly as written
    int status;       // exit status, or 128 + signal
    std::string rest; // what the input file holds past the point where the program left it
};

run_result run_intcalc(const run_options& options);

// Starts the program with in as its standard input and out as its standard output.
pid_t spawn_intcalc(int in, int out);

// The program as the tests run it: its path, behind an emulator where one is needed.
std::vector<std::string> intcalc_command();

// A text as the program writes it: each "\n" is the platform's line end.
std::string as_written(const std::string& text);

// Reads from fd until seen ends with expected; false if it has not after a few seconds.
bool wait_for(int fd, std::string& seen, const std::string& expected);

// Answers 12 and 5, then 4, each only once its question has arrived on from; then expects
// exactly ask, menu and result, in that order, and a clean exit of pid.
void converse(int from, int to, pid_t pid, const std::string& ask, const std::string& menu,
              const std::string& result);

#endif
