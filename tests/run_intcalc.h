// Running the intcalc program as its own process, with chosen standard streams.
#ifndef INTCALC_TESTS_RUN_INTCALC_H
#define INTCALC_TESTS_RUN_INTCALC_H

#include <string>
#include <vector>

enum class stream_state { open, closed, full_device };

struct run_options {
    std::string input = {};                // what standard input holds
    stream_state in = stream_state::open;  // closed: descriptor 0 is not open
    stream_state out = stream_state::open; // full_device: /dev/full
    std::vector<std::string> arguments = {};
};

struct run_result {
    std::string out; // standard output, exactly as written
    std::string err; // standard error, exactly as written
    int status;      // exit status, or 128 + signal
};

run_result run_intcalc(const run_options& options);

#endif
