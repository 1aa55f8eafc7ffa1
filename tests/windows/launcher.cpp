// A launcher, as an editor's run command or a script runner is: it starts the command line given
// on the console it has, waits for it, and ends with its exit status. The console then holds two
// processes: intcalc started so is not alone on it.
// Cross-built with mingw-w64 for the console test (windows.cmake); usage: launcher.exe COMMAND
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        return 2;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, argv[1], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process) == 0) {
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
