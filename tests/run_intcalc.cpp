#include "run_intcalc.h"

#include "cp949.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace {

// Files rather than pipes: input of megabytes cannot deadlock, and a file keeps what was written.
std::FILE* make_temp_file(const std::string& contents)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        throw std::runtime_error("tmpfile failed");
    }
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fflush(file);
    std::rewind(file);
    return file;
}

// Everything from the descriptor's current offset on: the descriptor is shared with the child,
// so this is where the child left it.
std::string read_from_offset(int fd)
{
    std::string text;
    char chunk[4096];
    for (ssize_t n = 0; (n = read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

std::string read_all(std::FILE* file)
{
    lseek(fileno(file), 0, SEEK_SET);
    std::string text = read_from_offset(fileno(file));
    std::fclose(file);
    return text;
}

void open_as(const char* path, int flags, int fd)
{
    const int opened = open(path, flags);
    dup2(opened, fd);
    close(opened);
}

// Makes descriptor fd of the child what state says; an open one (or a silent pipe's reading
// end, or a closed pipe's writing end) is file_fd.
void set_descriptor(int fd, stream_state state, int file_fd)
{
    switch (state) {
    case stream_state::closed:
        close(fd);
        break;
    case stream_state::full_device:
        open_as("/dev/full", O_WRONLY, fd);
        break;
    case stream_state::directory:
        open_as("/", O_RDONLY, fd);
        break;
    case stream_state::open:
    case stream_state::silent_pipe:
    case stream_state::closed_pipe:
        dup2(file_fd, fd);
        break;
    }
}

// Before a fork: a child cannot report that there is no program to run.
void require_program()
{
    if (tested().program.empty()) {
        throw std::runtime_error("no program to test: give --program=PATH (ctest gives it)");
    }
}

// The program as the tests run it: its path, behind a runner where one is needed.
std::vector<std::string> intcalc_command()
{
    std::vector<std::string> command;
    if (!tested().runner.empty()) {
        command.push_back(tested().runner);
    }
    command.push_back(tested().program);
    return command;
}

[[noreturn]] void exec_intcalc(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = intcalc_command();
    words.insert(words.end(), arguments.begin(), arguments.end());
    exec_words(words);
}

// Starts the program with its standard descriptors as options say; an open one is the descriptor
// given for it.
pid_t start_intcalc(const run_options& options, int in_fd, int out_fd, int err_fd,
                    const std::string& record = {})
{
    require_program();
    // Its size is the program's line ends' (known once the options are read, not when a table is).
    const rlim_t room = options.output_room.empty()
                            ? 0
                            : with_tested_line_ends(to_cp949(options.output_room)).size();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL); // as a shell starts each command of a pipeline
        dup2(options.merged ? out_fd : err_fd, 2);
        set_descriptor(0, options.in, in_fd);
        set_descriptor(1, options.out, out_fd);
        if (!options.preload.empty()) {
            setenv("LD_PRELOAD", options.preload.c_str(), 1);
        }
        if (!record.empty()) {
            setenv("INTCALC_RUNNER_RECORD", record.c_str(), 1);
        }
        for (const std::string& variable : options.environment) {
            putenv(const_cast<char*>(variable.c_str())); // the child's copy, kept until exec
        }
        if (!options.output_room.empty()) {
            // A write past the limit then fails with EFBIG, as on a full disk, instead of
            // ending the program by SIGXFSZ; an ignored signal stays ignored across exec.
            const rlimit limit{room, room};
            signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        exec_intcalc(options.arguments);
    }
    return pid;
}

void type(int fd, const std::string& keys)
{
    ASSERT_EQ(write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

} // namespace

tested_program& tested()
{
    static tested_program program;
    return program;
}

void exec_words(std::vector<std::string> words)
{
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    std::ranges::transform(words, std::back_inserter(argv),
                           [](std::string& word) { return word.data(); });
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int wait_exit(pid_t pid, int seconds)
{
    int status = 0;
    for (int tries = 0; waitpid(pid, &status, WNOHANG) == 0; ++tries) {
        if (tries == seconds * 100) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    return status;
}

std::string with_line_ends(const std::string& text, const std::string& line_end)
{
    std::string result;
    for (const char c : text) {
        result += c == '\n' ? line_end : std::string(1, c);
    }
    return result;
}

std::string with_tested_line_ends(const std::string& text)
{
    return with_line_ends(text, tested().line_end);
}

run_result run_intcalc(const run_options& options)
{
    const std::string input = options.make_input != nullptr ? options.make_input() : options.input;
    std::FILE* in = make_temp_file(input);
    std::FILE* out = make_temp_file("");
    std::FILE* err = make_temp_file("");
    int silent[2] = {-1, -1}; // kept open here until the program has ended
    if (options.in == stream_state::silent_pipe) {
        if (pipe2(silent, O_CLOEXEC) != 0 ||
            write(silent[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
            throw std::runtime_error("pipe failed");
        }
    }
    const int in_fd = options.in == stream_state::silent_pipe ? silent[0] : fileno(in);
    int gone[2] = {-1, -1}; // a pipe whose reading end is closed before the run
    if (options.out == stream_state::closed_pipe) {
        if (pipe2(gone, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        close(gone[0]);
    }
    const int out_fd = options.out == stream_state::closed_pipe ? gone[1] : fileno(out);
    // A limit on the size of files the run writes would cut the runner's record too.
    const std::string record = options.output_room.empty() ? make_record_file() : std::string();
    const pid_t pid = start_intcalc(options, in_fd, out_fd, fileno(err), record);
    const int wait_status = wait_exit(pid);
    if (gone[1] >= 0) {
        close(gone[1]);
    }
    if (silent[0] >= 0) {
        close(silent[0]);
        close(silent[1]);
    }
    run_result result;
    result.rest = read_from_offset(fileno(in));
    std::fclose(in);
    result.out = read_all(out);
    result.err = read_all(err);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    result.untouched = result.out.empty() && result.err.empty() && result.rest == input;
    result.record = take_record(record);
    return result;
}

std::string make_record_file()
{
    if (tested().runner.empty() || std::getenv("INTCALC_RECORD_RUNS") == nullptr) {
        return {};
    }
    std::string path = "/tmp/intcalc-record-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    close(fd);
    return path;
}

std::string take_record(const std::string& file)
{
    if (file.empty()) {
        return {};
    }
    std::FILE* stream = std::fopen(file.c_str(), "r");
    std::string text = stream == nullptr ? "" : read_all(stream);
    std::remove(file.c_str());
    return text;
}

std::string say_ended_at_once(const std::string& record)
{
    return "the run ended before it read or wrote a byte; the runner's record of it:\n" +
           (record.empty() ? std::string("(none: set INTCALC_RECORD_RUNS to keep one)\n") : record);
}

pid_t spawn_intcalc(int in, int out, int err)
{
    return start_intcalc({}, in, out, err);
}

bool child_output::read_some(int milliseconds)
{
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, milliseconds) <= 0) {
        return true; // nothing yet, which is not the end
    }
    char chunk[4096];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n <= 0) {
        return false;
    }
    raw_.append(chunk, static_cast<std::size_t>(n));
    text_ = show_ == nullptr ? raw_ : show_(raw_);
    return true;
}

bool child_output::wait_for(const std::string& text, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!text_.ends_with(text)) {
        if (std::chrono::steady_clock::now() > deadline || !read_some(100)) {
            return false;
        }
    }
    return true;
}

void child_output::read_to_end()
{
    std::size_t before = raw_.size();
    while (read_some(500) && raw_.size() != before) {
        before = raw_.size();
    }
}

void converse(int from, int to, pid_t pid, const std::string& ask, const std::string& menu,
              const std::string& result)
{
    child_output output(from);
    EXPECT_TRUE(output.wait_for(ask)) << "no question before any answer: " << output.text();
    type(to, "12 5\n");
    EXPECT_TRUE(output.wait_for(ask + menu)) << "no menu after the numbers: " << output.text();
    type(to, "4\n");
    EXPECT_TRUE(output.wait_for(ask + menu + result))
        << "no result after the choice: " << output.text();
    const int status = wait_exit(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(output.text(), ask + menu + result);
}

void PrintTo(const run_case& c, std::ostream* os)
{
    *os << c.name;
}

std::string case_name(const testing::TestParamInfo<run_case>& info)
{
    return info.param.name;
}

// Every program that links the harness has this test; those without tables of whole runs
// (intcalc_tests, the console's test) instantiate it with none.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(whole_run);

TEST_P(whole_run, writes_exact_bytes_and_status)
{
    const run_case& c = GetParam();
    // A runner that cannot start a program with a closed standard descriptor says why, as does
    // a build that a preloaded library cannot reach (static, emulated or not for Linux).
    if (!tested().no_closed_streams.empty() &&
        (c.options.in == stream_state::closed || c.options.out == stream_state::closed)) {
        GTEST_SKIP() << tested().no_closed_streams;
    }
    if (!tested().no_preload.empty() && !c.options.preload.empty()) {
        GTEST_SKIP() << tested().no_preload;
    }
    const run_result result = run_intcalc(c.options);
    // A runner (Wine has, in CI) may end a run at once, before the program reads or writes a
    // byte: such a run is said as such, for CI to tell it from the program's failures.
    if (!tested().runner.empty() && result.untouched && result.status != c.status) {
        ADD_FAILURE() << say_ended_at_once(result.record);
    }
    EXPECT_EQ(result.out, with_tested_line_ends(to_cp949(c.out)))
        << "as UTF-8: " << to_utf8(result.out);
    EXPECT_EQ(result.err, with_tested_line_ends(to_cp949(c.err)))
        << "as UTF-8: " << to_utf8(result.err);
    EXPECT_EQ(result.status, c.status);
}
