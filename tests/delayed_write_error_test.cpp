// A write error that shows only when standard output is closed, after every flush went well: the
// program must still report it and fail. A preloaded fclose (failing_fclose.cpp) plays the file
// system that reports it.
#include "cp949.h"
#include "run_intcalc.h"
#include "texts.h"

#include <gtest/gtest.h>

namespace {

using namespace texts;

TEST(delayed_write_error, at_close_is_reported)
{
    const run_result result = run_intcalc({.input = "12 5\n4\n", .preload = FAILING_FCLOSE});
    EXPECT_EQ(result.out, as_written(to_cp949(dialogue + quotient("2", "2"))));
    EXPECT_EQ(result.err, as_written(to_cp949(output_failed)));
    EXPECT_EQ(result.status, 1);
}

} // namespace
