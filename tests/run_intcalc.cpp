#include "run_intcalc.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

std::string read_all(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, n);
    }
    std::fclose(file);
    return text;
}

[[noreturn]] void exec_intcalc(const run_options& options, int in_fd, int out_fd, int err_fd)
{
    dup2(err_fd, 2);
    if (options.in == stream_state::closed) {
        close(0);
    } else {
        dup2(in_fd, 0);
    }
    if (options.out == stream_state::closed) {
        close(1);
    } else if (options.out == stream_state::full_device) {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, 1);
    } else {
        dup2(out_fd, 1);
    }
    std::vector<char*> argv{const_cast<char*>(INTCALC_PATH)};
    for (const std::string& argument : options.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(INTCALC_PATH, argv.data());
    _exit(127);
}

} // namespace

run_result run_intcalc(const run_options& options)
{
    std::FILE* in = make_temp_file(options.input);
    std::FILE* out = make_temp_file("");
    std::FILE* err = make_temp_file("");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        exec_intcalc(options, fileno(in), fileno(out), fileno(err));
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    std::fclose(in);
    run_result result;
    result.out = read_all(out);
    result.err = read_all(err);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return result;
}
