// Preloaded into the program by delayed_write_error_test.cpp: fclose(stdout) closes the stream,
// then reports a write error, as a file system that reports one only at close does (NFS, a
// quota reached).
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>

extern "C" int fclose(std::FILE* stream)
{
    using fclose_function = int (*)(std::FILE*);
    static const auto real_fclose = reinterpret_cast<fclose_function>(dlsym(RTLD_NEXT, "fclose"));
    const bool is_stdout = stream == stdout;
    const int result = real_fclose(stream);
    if (is_stdout) {
        errno = EIO;
        return EOF;
    }
    return result;
}
