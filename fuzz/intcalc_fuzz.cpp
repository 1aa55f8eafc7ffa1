// libFuzzer target: arbitrary bytes as the answers to the dialogue. Every result is checked
// against a plain reference written here from the rule (skip white space, optional sign,
// digits; -2147483648 to 2147483647), and the arithmetic against 64-bit integers; the
// sanitizers this is built with catch undefined behaviour on the way.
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
    static_cast<void>(std::fprintf(stderr, "mismatch: %s\n", what));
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
    input in{stream, nothing_ahead};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const reference_read expected = read_reference(data, at);
        std::int32_t value = 0;
        const read_status status = read_number(in, value);
        if (status != expected.status) {
            fail("status");
        }
        if (status == read_status::ok && value != expected.value) {
            fail("value");
        }
        const bool byte_ahead = in.ahead != nothing_ahead && in.ahead != EOF;
        const auto taken = static_cast<std::size_t>(std::ftell(stream));
        if (taken - (byte_ahead ? 1 : 0) != expected.next) {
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
    int status;
};

reference_run run_reference(std::string_view data)
{
    reference_run run{std::string(msg_ask_numbers), EXIT_FAILURE};
    const reference_read first = read_reference(data, 0);
    if (first.status != read_status::ok) {
        return run;
    }
    const reference_read second = read_reference(data, first.next);
    if (second.status != read_status::ok) {
        return run;
    }
    run.out += std::string(msg_ask_operation) + std::string(msg_menu);
    const reference_read choice = read_reference(data, second.next);
    if (choice.status != read_status::ok) {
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

std::string read_back_stdout()
{
    if (std::fflush(stdout) != 0) {
        fail("flushing standard output");
    }
    std::string text(static_cast<std::size_t>(std::ftell(stdout)), '\0');
    if (pread(fileno(stdout), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        fail("reading back standard output");
    }
    return text;
}

// The whole dialogue on these bytes: the same output and status as the reference.
void check_dialogue(std::string& data)
{
    if (std::fflush(stdout) != 0 || ftruncate(fileno(stdout), 0) != 0) {
        fail("emptying standard output");
    }
    std::rewind(stdout);
    std::FILE* stream = open_bytes(data);
    const int status = run_dialogue(stream);
    close_bytes(stream);
    const reference_run expected = run_reference(data);
    if (status != expected.status) {
        fail("exit status");
    }
    if (read_back_stdout() != expected.out) {
        fail("standard output");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Standard output goes to a scratch file, read back after each run.
    char path[] = "/tmp/intcalc_fuzz_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || std::freopen(path, "w+", stdout) == nullptr) {
        fail("scratch file for standard output");
    }
    close(fd);
    unlink(path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string data(reinterpret_cast<const char*>(bytes), size);
    check_reads(data);
    check_dialogue(data);
    return 0;
}
