#include "output.h"

#include "messages.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

void write_bytes(std::string_view bytes, std::FILE* stream)
{
    // A failure sticks to the stream and is found by close_output().
    static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), stream));
}

void write_number(std::int32_t value)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    write_bytes({digits, static_cast<std::size_t>(end.ptr - digits)}, stdout);
}

} // namespace

void print_message(std::string_view message, std::initializer_list<std::int32_t> values)
{
    for (const std::int32_t value : values) {
        const std::size_t at = message.find(placeholder);
        write_bytes({message.data(), at}, stdout);
        write_number(value);
        message.remove_prefix(at + placeholder.size());
    }
    write_bytes(message, stdout);
}

bool flush_output()
{
    return std::fflush(stdout) == 0;
}

int report(std::string_view message)
{
    write_bytes(message, stderr);
    return EXIT_FAILURE;
}

int close_output(int status)
{
    // Like the GNU core utilities: output that never left is a failure, even after a clean run.
    const bool failed = std::ferror(stdout) != 0;
    if ((std::fclose(stdout) != 0 || failed) && status == EXIT_SUCCESS) {
        return report(msg_output_failed);
    }
    return status;
}
