# Hardening for ELF programs: the flags that Debian's compilers and dpkg-buildflags give by
# default, plus immediate binding (full RELRO); each only where the compiler or linker takes it.
# Windows' linker gives ASLR and DEP by default, and its stack protector would need a DLL of its
# own.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Position-independent, so that the loader can place it anywhere (ASLR). A fully static program
# (cmake/musl.cmake) has no loader to do so, nor has a WebAssembly module (cmake/wasi.cmake).
if(NOT INTCALC_FULLY_STATIC AND NOT CMAKE_SYSTEM_NAME STREQUAL "WASI")
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

check_cxx_compiler_flag(-fstack-protector-strong INTCALC_HAVE_STACK_PROTECTOR)
check_linker_flag(CXX "LINKER:-z,relro" INTCALC_HAVE_RELRO)
check_linker_flag(CXX "LINKER:-z,now" INTCALC_HAVE_NOW)
# A level of _FORTIFY_SOURCE that the flags (CXXFLAGS=-D_FORTIFY_SOURCE=3, say) or the compiler
# itself (Ubuntu's sets 3 when optimising) already give stands: a distribution may raise it.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles([[
#ifndef _FORTIFY_SOURCE
#error no level
#endif
int main() { return 0; }
]] INTCALC_FORTIFY_GIVEN)
unset(CMAKE_REQUIRED_FLAGS)

# Adds the hardening flags to target, and to a program full RELRO. ELF targets only.
function(intcalc_harden target)
    if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        return()
    endif()
    if(INTCALC_HAVE_STACK_PROTECTOR)
        target_compile_options(${target} PRIVATE -fstack-protector-strong)
    endif()
    # The checked variants of the C library's functions, at level 2 unless a level is given; they
    # need the optimiser.
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT INTCALC_FORTIFY_GIVEN)
        target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
    endif()
    get_target_property(type ${target} TYPE)
    # Full RELRO: symbols are bound at start-up, and their table is read-only afterwards.
    if(type STREQUAL "EXECUTABLE" AND INTCALC_HAVE_RELRO AND INTCALC_HAVE_NOW)
        target_link_options(${target} PRIVATE "LINKER:-z,relro" "LINKER:-z,now")
    endif()
endfunction()
