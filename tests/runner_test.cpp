// The harness that runs the program (run_intcalc.cpp), checked against a shell of known
// behaviour in its place: every table of whole runs trusts what it reports. The arguments of a
// row reach the program; a run ended by a signal is 128 plus the signal, as a shell says, never
// a status the program could give itself.
#include "run_intcalc.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program under test replaced by another for the length of a test.
class program_in_place {
public:
    explicit program_in_place(std::string program) : saved_(std::exchange(tested(), {}))
    {
        tested().program = std::move(program);
    }
    program_in_place(const program_in_place&) = delete;
    program_in_place& operator=(const program_in_place&) = delete;
    program_in_place(program_in_place&&) = delete;
    program_in_place& operator=(program_in_place&&) = delete;
    ~program_in_place()
    {
        tested() = saved_;
    }

private:
    tested_program saved_;
};

struct runner_case {
    const char* name;
    std::string script; // for sh -c, which gets the arguments "a b" and "c" after it
    std::string written;
    std::string error;
    stream_state out;
    int status;
};

TEST(runner, reports_what_the_program_got_wrote_and_ended_with)
{
    const runner_case rows[] = {
        {"arguments", R"(printf '%s|' "$@")", "a b|c|", "", stream_state::open, 0},
        {"exit status", "exit 3", "", "", stream_state::open, 3},
        {"abort after a line", "echo failed >&2; kill -ABRT $$", "", "failed\n", stream_state::open,
         128 + SIGABRT},
        {"killed", "kill -KILL $$", "", "", stream_state::open, 128 + SIGKILL},
        {"closed pipe", "echo lost", "", "", stream_state::closed_pipe, 128 + SIGPIPE},
    };
    const program_in_place shell("/bin/sh");
    for (const runner_case& row : rows) {
        run_options options;
        options.out = row.out;
        options.arguments = {"-c", row.script, "sh", "a b", "c"};
        const run_result result = run_intcalc(options);
        EXPECT_EQ(result.out, row.written) << row.name;
        EXPECT_EQ(result.err, row.error) << row.name;
        EXPECT_EQ(result.status, row.status) << row.name;
    }
}

} // namespace
