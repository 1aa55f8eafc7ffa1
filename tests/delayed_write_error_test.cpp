// Write errors that show late, or only in part: at close after every flush went well, after the
// first question has left, or only in the stream's error indicator. Each must still end the run
// at once with the output-failed line and status 1, reading no answer that nobody was asked for.
// A file size limit reaches every build (Wine's server is started without it); a preloaded library
// only the program built here, where the others skip those rows.
#include "cp949.h"
#include "run_intcalc.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace texts;

// coreutils' stdbuf library: with _STDBUF_O=L it makes standard output line-buffered, as glibc
// makes it on a terminal. A line that fails is then written, and lost, by fputs itself, and the
// fflush that follows has nothing left to write and returns 0: only ferror() tells.
constexpr const char* stdbuf_library = "/usr/libexec/coreutils/libstdbuf.so";

const run_case late_failures[] = {
    // A preloaded fclose (failing_fclose.cpp) plays a file system that reports an error only at
    // close (NFS, a quota reached).
    {"at_close",
     {.input = "12 5\n4\n", .preload = FAILING_FCLOSE},
     dialogue + quotient("2", "2"),
     output_failed,
     1},
    // The output takes the first question and no byte more: the menu cannot leave, so the choice
    // is not waited for (a run that waited would be killed after ten seconds).
    {"after_the_first_question",
     {.input = "12 5\n", .in = stream_state::silent_pipe, .output_room = ask_numbers},
     ask_numbers,
     output_failed,
     1},
    // The output takes the questions and no byte more: the result is lost, which only closing
    // standard output tells where the C library flushes it there (Windows' does).
    {"after_the_questions",
     {.input = "12 5\n4\n", .output_room = dialogue},
     dialogue,
     output_failed,
     1},
    // On a full device, line-buffered: the first question is lost by fputs, and no answer is
    // waited for.
    {"seen_only_by_ferror",
     {.in = stream_state::silent_pipe,
      .out = stream_state::full_device,
      .preload = stdbuf_library,
      .environment = {"_STDBUF_O=L"}},
     "",
     output_failed,
     1},
    // Line-buffered, with room for the first question only: the menu is lost by fputs, and the
    // choice is not waited for.
    {"menu_seen_only_by_ferror",
     {.input = "12 5\n",
      .in = stream_state::silent_pipe,
      .preload = stdbuf_library,
      .environment = {"_STDBUF_O=L"},
      .output_room = ask_numbers},
     ask_numbers,
     output_failed,
     1},
};

INSTANTIATE_TEST_SUITE_P(late_write_error, whole_run, testing::ValuesIn(late_failures), case_name);

// Without the library the stream stays fully buffered, and seen_only_by_ferror would pass
// without testing what it says.
TEST(late_write_error, has_the_line_buffering_library)
{
    EXPECT_EQ(access(stdbuf_library, R_OK), 0) << stdbuf_library;
}

} // namespace
