# CMake 3.25 knows no WASI: without this file it warns "System is unknown" and names the program
# without the suffix that a WebAssembly module takes.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
