// Linux: a reader that closes the pipe intcalc writes to ends it as it ends every filter, by
// SIGPIPE, without a line: `intcalc < answers | head -c 10` in a shell gives status 141.
#include "run_intcalc.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(closed_pipe, ends_the_run_by_sigpipe_without_a_line)
{
    run_options options;
    options.input = "12 5\n4\n";
    options.out = stream_state::closed_pipe; // the reader has gone before the first question
    const run_result result = run_intcalc(options);
    EXPECT_EQ(result.status, 128 + SIGPIPE);
    EXPECT_EQ(result.err, "") << "a line on standard error";
}

} // namespace
