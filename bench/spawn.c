/* Times whole runs of a command: starts it n times, one after another, with its standard input
   from a file and its output discarded, and prints the mean wall time of one run in
   microseconds. No shell stands between, so nothing but the command is measured.

   usage: spawn N INPUT COMMAND [ARGUMENT...] */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now_us(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: spawn N INPUT COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const long runs = strtol(argv[1], NULL, 10);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, argv[2], O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    const double start = now_us();
    for (long i = 0; i < runs; ++i) {
        pid_t pid;
        int status;
        if (posix_spawnp(&pid, argv[3], &files, NULL, argv + 3, environ) != 0 ||
            waitpid(pid, &status, 0) != pid) {
            fprintf(stderr, "spawn: cannot run %s\n", argv[3]);
            return 1;
        }
    }
    printf("%.0f\n", (now_us() - start) / (double)runs);
    return 0;
}
