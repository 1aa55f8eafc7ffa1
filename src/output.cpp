#include "output.h"

#include "messages.h"

#include <cstdio>
#include <cstdlib>

namespace {

void write_bytes(std::string_view bytes, std::FILE* stream)
{
    // A failure sticks to the stream and is found by close_output().
    static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), stream));
}

} // namespace

void write_text(std::string_view text)
{
    write_bytes(text, stdout);
}

int report(std::string_view message)
{
    write_bytes(message, stderr);
    return EXIT_FAILURE;
}

int close_output(int status)
{
    // As the GNU core utilities do: output that never left is a failure, even after a clean
    // run, and a write that failed before the close leaves its mark only in ferror().
    const bool failed = std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || failed) {
        return report(msg_output_failed);
    }
    return status;
}
