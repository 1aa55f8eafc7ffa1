// Writing messages: results to standard output, failures to standard error.
#ifndef INTCALC_OUTPUT_H
#define INTCALC_OUTPUT_H

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

inline constexpr std::string_view placeholder = "%d";

constexpr std::size_t count_placeholders(std::string_view message)
{
    std::size_t count = 0;
    for (std::size_t at = message.find(placeholder); at != std::string_view::npos;
         at = message.find(placeholder, at + placeholder.size())) {
        ++count;
    }
    return count;
}

// The texts before, between and after the placeholders of message.
template <std::size_t Count>
constexpr std::array<std::string_view, Count + 1> cut_at_placeholders(std::string_view message)
{
    std::array<std::string_view, Count + 1> texts;
    for (std::size_t i = 0; i < Count; ++i) {
        const std::size_t at = message.find(placeholder);
        texts[i] = message.substr(0, at);
        message.remove_prefix(at + placeholder.size());
    }
    texts[Count] = message;
    return texts;
}

void write_text(std::string_view text);

// Copies text of a size known at compile time (so the copy needs no library call) to end,
// and returns the new end.
inline char* append_text(char* end, std::string_view text)
{
    std::memcpy(end, text.data(), text.size());
    return end + text.size();
}

inline char* append_number(char* end, std::int32_t value)
{
    return std::to_chars(end, end + std::numeric_limits<std::int32_t>::digits10 + 2, value).ptr;
}

// Writes Message to standard output with each "%d" replaced, in order, by one of values in
// decimal. The message is cut at compile time and goes out filled in, in one write, so that
// a run does little more than the write itself.
template <const std::string_view& Message, std::same_as<std::int32_t>... Values>
void print_message(Values... values)
{
    static_assert(count_placeholders(Message) == sizeof...(Values), "one value per %d");
    if constexpr (sizeof...(Values) == 0) {
        write_text(Message);
    } else {
        static constexpr auto texts = cut_at_placeholders<sizeof...(Values)>(Message);
        // Each "%d" grows into at most 11 bytes ("-2147483648").
        std::array<char, Message.size() + 9 * sizeof...(Values)> text{};
        std::size_t next = 0;
        char* end = append_text(text.data(), texts[next++]);
        ((end = append_text(append_number(end, values), texts[next++])), ...);
        write_text({text.data(), static_cast<std::size_t>(end - text.data())});
    }
}

// Writes message to standard error and returns the exit status of a failed run.
int report(std::string_view message);

// Closes standard output so that a failed write is seen at last; returns status, or the
// failure when output was lost.
int close_output(int status);

#endif
