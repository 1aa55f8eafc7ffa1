/*
 * Loads a file of the source tree unchanged and takes text apart for tests, into lines or into the
 * bytes its string literals stand for. The functions share no state and return strings of their
 * own, which outlive the text passed in.
 */
#include "source_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string read_source_file(std::string_view path)
{
    const std::string full = std::string(INTCALC_SOURCE_DIR "/") + std::string(path);
    std::ifstream file(full, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + full);
    }
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::vector<std::string> split_lines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        // A final line end adds no empty line: "a\n\nb" and "a\n\nb\n" both give "a", "", "b".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string c_literal_bytes(std::string_view source)
{
    std::string bytes;
    bool inside = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '"') {
            inside = !inside;
        } else if (!inside) {
            continue;
        } else if (c != '\\') {
            // Steps past the backslash here, so an escaped quote never reaches the test that
            // toggles inside.
            bytes += c;
        } else if (source[++i] == 'n') {
            bytes += '\n';
        } else if (source[i] == 'x') { // two hex digits
            // In "\x41!" i is on the x: 41 becomes byte 65, and the skip leaves i on the 1, so the
            // loop resumes at "!".
            bytes +=
                static_cast<char>(std::stoi(std::string(source.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else { // \" and \\ stand for themselves
            bytes += source[i];
        }
    }
    return bytes;
}
