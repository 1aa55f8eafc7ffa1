# Hardening, as Debian builds its programs, for ELF targets: each flag only where the compiler
# or linker takes it. Windows' linker gives ASLR and DEP by default, and its stack protector
# would need a DLL of its own.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Position-independent, so that the loader can place it anywhere (ASLR).
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

check_cxx_compiler_flag(-fstack-protector-strong INTCALC_HAVE_STACK_PROTECTOR)
check_linker_flag(CXX "LINKER:-z,relro" INTCALC_HAVE_RELRO)
check_linker_flag(CXX "LINKER:-z,now" INTCALC_HAVE_NOW)

# Adds the hardening flags to target; for a program, also full RELRO and the .comment section
# (the compilers' names and versions) taken out after linking. ELF targets only.
function(intcalc_harden target)
    if(NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        return()
    endif()
    if(INTCALC_HAVE_STACK_PROTECTOR)
        target_compile_options(${target} PRIVATE -fstack-protector-strong)
    endif()
    # The checked variants of the C library's functions; they need the optimiser, and replace
    # whatever level the compiler may set by default.
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE
            "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
        return()
    endif()
    # Full RELRO: symbols are bound at start-up, and their table is read-only afterwards.
    if(INTCALC_HAVE_RELRO AND INTCALC_HAVE_NOW)
        target_link_options(${target} PRIVATE "LINKER:-z,relro" "LINKER:-z,now")
    endif()
    if(CMAKE_OBJCOPY)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}>
            VERBATIM)
    endif()
endfunction()
