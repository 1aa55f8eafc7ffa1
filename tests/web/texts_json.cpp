// Prints the tests' expected texts (texts.h) as JSON, for the browser test: a result's number
// stands as "{n}", a quotient's as "{q}" and "{r}".
#include "texts.h"

#include <cstdio>
#include <string>

namespace {

void print_text(const char* name, const std::string& text, bool last = false)
{
    std::printf(R"(  "%s": ")", name);
    for (const char c : text) {
        if (c == '\n') {
            std::fputs("\\n", stdout);
        } else if (c == '"' || c == '\\') {
            std::printf("\\%c", c);
        } else {
            std::putchar(c);
        }
    }
    std::printf("\"%s\n", last ? "" : ",");
}

} // namespace

int main()
{
    using namespace texts;
    std::puts("{");
    print_text("ask_numbers", ask_numbers);
    print_text("ask_operation_and_menu", ask_operation_and_menu);
    print_text("sum", sum("{n}"));
    print_text("difference", difference("{n}"));
    print_text("product", product("{n}"));
    print_text("quotient", quotient("{q}", "{r}"));
    print_text("not_integer", not_integer);
    print_text("out_of_range", out_of_range);
    print_text("divide_by_zero", divide_by_zero, true);
    std::puts("}");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
