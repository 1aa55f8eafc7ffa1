// libFuzzer target: arbitrary bytes as the answers to the dialogue. Every result is checked
// against a plain reference written here from the rule (skip white space, optional sign,
// digits; -2147483648 to 2147483647), and the arithmetic against 64-bit integers; both
// standard streams are compared byte for byte. The sanitizers this is built with catch
// undefined behaviour on the way.
#include "dialogue.h"
#include "messages.h"
#include "read_number.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct reference_read {
    read_status status;
    std::int64_t value;
    std::size_t next; // index of the first byte not taken
};

reference_read read_reference(std::string_view data, std::size_t at)
{
    constexpr std::string_view space = " \t\n\v\f\r";
    while (at < data.size() && space.find(data[at]) != std::string_view::npos) {
        ++at;
    }
    bool negative = false;
    if (at < data.size() && (data[at] == '+' || data[at] == '-')) {
        negative = data[at] == '-';
        ++at;
    }
    const std::size_t first_digit = at;
    while (at < data.size() && data[at] >= '0' && data[at] <= '9') {
        ++at;
    }
    if (at == first_digit) {
        return {read_status::not_integer, 0, at};
    }
    std::string_view digits = data.substr(first_digit, at - first_digit);
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    if (digits.size() > 10) {
        return {read_status::out_of_range, 0, at};
    }
    const std::int64_t magnitude = std::stoll(std::string(digits));
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return {read_status::out_of_range, 0, at};
    }
    return {read_status::ok, value, at};
}

[[noreturn]] void fail(const char* what)
{
    // Descriptor 2 is still the real standard error: only the program's stderr stream was moved.
    static_cast<void>(dprintf(STDERR_FILENO, "mismatch: %s\n", what));
    std::abort();
}

// bytes is the fuzzer's input, copied: fmemopen wants a buffer it may write.
std::FILE* open_bytes(std::string& bytes)
{
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
    if (stream == nullptr) {
        fail("fmemopen");
    }
    return stream;
}

void close_bytes(std::FILE* stream)
{
    if (std::fclose(stream) != 0) {
        fail("fclose");
    }
}

// Up to four reads from one stream: values, failures and stopping places as the reference.
void check_reads(std::string& data)
{
    std::FILE* stream = open_bytes(data);
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const reference_read expected = read_reference(data, at);
        std::int32_t value = 0;
        const read_status status = read_number(stream, value);
        if (status != expected.status) {
            fail("status");
        }
        if (status == read_status::ok && value != expected.value) {
            fail("value");
        }
        // ftell counts a byte handed back with ungetc as not taken.
        if (static_cast<std::size_t>(std::ftell(stream)) != expected.next) {
            fail("stopping place");
        }
        if (status != read_status::ok) {
            break;
        }
        at = expected.next;
    }
    close_bytes(stream);
}

std::int64_t wrap32(std::int64_t value)
{
    const std::int64_t low = ((value % 4294967296LL) + 4294967296LL) % 4294967296LL;
    return low >= 2147483648LL ? low - 4294967296LL : low;
}

std::string fill(std::string_view message, std::int64_t first, std::int64_t second = 0)
{
    std::string text(message);
    text.replace(text.find("%d"), 2, std::to_string(first));
    if (const std::size_t at = text.find("%d"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(second));
    }
    return text;
}

struct reference_run {
    std::string out;
    std::string err;
    int status;
};

// The line a failed read writes: no number, or one out of range.
std::string failure_line(read_status status)
{
    return status == read_status::out_of_range ? msg_out_of_range : msg_not_integer;
}

reference_run run_reference(std::string_view data)
{
    reference_run run{msg_ask_numbers, "", EXIT_FAILURE};
    const reference_read first = read_reference(data, 0);
    if (first.status != read_status::ok) {
        run.err = failure_line(first.status);
        return run;
    }
    const reference_read second = read_reference(data, first.next);
    if (second.status != read_status::ok) {
        run.err = failure_line(second.status);
        return run;
    }
    run.out += std::string(msg_ask_operation) + msg_menu;
    const reference_read choice = read_reference(data, second.next);
    if (choice.status != read_status::ok) {
        run.err = failure_line(choice.status);
        return run;
    }
    const std::int64_t a = first.value;
    const std::int64_t b = second.value;
    run.status = EXIT_SUCCESS;
    switch (choice.value) {
    case 1:
        run.out += fill(msg_sum, wrap32(a + b));
        break;
    case 2:
        run.out += fill(msg_difference, wrap32(a - b));
        break;
    case 3:
        run.out += fill(msg_product, wrap32(a * b));
        break;
    case 4:
        if (b == 0) {
            run.err = msg_divide_by_zero;
            run.status = EXIT_FAILURE;
        } else {
            run.out += fill(msg_quotient, wrap32(a / b), a - (a / b) * b);
        }
        break;
    default:
        break;
    }
    return run;
}

// Empties a scratch file that a standard stream writes to, for the next run.
void empty_scratch(std::FILE* stream)
{
    if (std::fflush(stream) != 0 || ftruncate(fileno(stream), 0) != 0) {
        fail("emptying a scratch file");
    }
    std::rewind(stream);
}

// What a standard stream wrote to its scratch file since it was emptied.
std::string read_scratch(std::FILE* stream)
{
    if (std::fflush(stream) != 0) {
        fail("flushing a scratch file");
    }
    std::string text(static_cast<std::size_t>(std::ftell(stream)), '\0');
    if (pread(fileno(stream), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        fail("reading back a scratch file");
    }
    return text;
}

// The whole dialogue on these bytes: the same output and status as the reference.
void check_dialogue(std::string& data)
{
    empty_scratch(stdout);
    empty_scratch(stderr);
    std::FILE* stream = open_bytes(data);
    const int status = run_dialogue(stream);
    close_bytes(stream);
    const reference_run expected = run_reference(data);
    if (status != expected.status) {
        fail("exit status");
    }
    if (read_scratch(stdout) != expected.out) {
        fail("standard output");
    }
    if (read_scratch(stderr) != expected.err) {
        fail("standard error");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // glibc's stdout and stderr are variables that a program may set, as its manual says: the
    // program's writes go to scratch files, while libFuzzer, the sanitizers and fail() keep
    // writing to descriptor 2.
    stdout = std::tmpfile();
    stderr = std::tmpfile();
    if (stdout == nullptr || stderr == nullptr) {
        fail("scratch files for standard output and standard error");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string data(reinterpret_cast<const char*>(bytes), size);
    check_reads(data);
    check_dialogue(data);
    return 0;
}
