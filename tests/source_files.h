// Reading the project's own files in tests: a file of the source tree, and the bytes of the C
// string literals in a piece of C or C++.
#ifndef INTCALC_TESTS_SOURCE_FILES_H
#define INTCALC_TESTS_SOURCE_FILES_H

#include <string>
#include <string_view>
#include <vector>

// The whole of a file of the source tree, by its path from the tree's top; throws if it cannot
// be read.
std::string read_source_file(std::string_view path);

// Its lines, without their line ends ("\n" or "\r\n").
std::vector<std::string> split_lines(std::string_view text);

// The bytes of every string literal in source, adjacent ones joined: their "\xHH" and "\n"
// escapes as the bytes they stand for. Nothing outside the literals is kept.
std::string c_literal_bytes(std::string_view source);

#endif
