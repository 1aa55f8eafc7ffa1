// Linux: a reader that closes the pipe intcalc writes to ends it as it ends every filter, by
// SIGPIPE, without a line: `intcalc < answers | head -c 10` in a shell gives status 141.
#include "run_intcalc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

TEST(closed_pipe, ends_the_run_by_sigpipe_without_a_line)
{
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    close(out[0]); // the reader has gone before the first question
    std::FILE* in = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(in != nullptr && err != nullptr);
    std::fputs("12 5\n4\n", in);
    std::rewind(in);
    const pid_t pid = spawn_intcalc(fileno(in), out[1], fileno(err));
    close(out[1]);
    const int status = wait_exit(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "wait status " << status;
    EXPECT_EQ(lseek(fileno(err), 0, SEEK_END), 0) << "a line on standard error";
    std::fclose(in);
    std::fclose(err);
}

} // namespace
