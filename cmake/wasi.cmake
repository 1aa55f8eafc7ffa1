# WebAssembly for WASI (wasm32-wasi), for the web page: Debian's clang and lld, with wasi-libc,
# libc++-14-dev-wasm32 (its headers: <cstdio> and the like) and libclang-rt-14-dev-wasm32 (the
# builtins that the driver always links), all found by clang by itself.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}) # Platform/WASI.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
