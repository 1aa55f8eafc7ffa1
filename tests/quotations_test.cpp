// The documents quote the program's texts as it writes them (tests/texts.h): the manual, README.md
// in both languages, the Windows packages' README.txt and the benchmark's plain C program. A text
// changed in the program fails here until every document follows it, and so does a misquotation.
//
// What counts as a quotation, by the kind of document:
//   README.md, README.txt.in   each "..." or `...` that holds Hangul (outside a placeholder in
//                              angle brackets, such as `intcalc-<버전>-web.zip`), and in README.md
//                              each line indented by four blanks (a transcript) that holds Hangul
//   intcalc.1.in               each .It Li or .Ql line that holds Hangul, as mdoc renders its
//                              words (Ar N stands for a number), and each such line of a literal
//                              display (.Bd -literal)
//   baseline.c                 each printf's format
// A quotation is a line of a text, with a number or a placeholder (any one capital letter; the
// documents use N, Q and R) for each "%d";
// the one other thing quoted is the name of the installer's Start menu shortcut to README.txt.
// A worked example (a transcript or a script's command with what it writes, in README.md and the
// manual) shows what the program writes for its input, results included.
#include "cp949.h"
#include "run_intcalc.h"
#include "source_files.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether text holds a Hangul syllable (U+AC00 to U+D7A3, three bytes in UTF-8).
bool holds_hangul(std::string_view text)
{
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned code =
            ((byte(i) & 0x0Fu) << 12u) | ((byte(i + 1) & 0x3Fu) << 6u) | (byte(i + 2) & 0x3Fu);
        if ((byte(i) & 0xF0u) == 0xE0u && code >= 0xAC00 && code <= 0xD7A3) {
            return true;
        }
    }
    return false;
}

// Whether quote is line, with a number or a placeholder letter where line has "%d".
bool quotes_line(std::string_view quote, std::string_view line)
{
    while (!line.empty()) {
        if (line.starts_with("%d")) {
            std::size_t length = !quote.empty() && quote[0] >= 'A' && quote[0] <= 'Z' ? 1 : 0;
            if (length == 0) {
                const std::size_t sign = quote.starts_with('-') ? 1 : 0;
                length = std::min(quote.find_first_not_of("0123456789", sign), quote.size());
                length = length > sign ? length : 0;
            }
            if (length == 0) {
                return false;
            }
            quote.remove_prefix(length);
            line.remove_prefix(2);
        } else if (quote.empty() || quote[0] != line[0]) {
            return false;
        } else {
            quote.remove_prefix(1);
            line.remove_prefix(1);
        }
    }
    return quote.empty();
}

// Every line of the program's texts, with "%d" for its numbers.
std::vector<std::string> program_lines()
{
    std::vector<std::string> lines;
    for (const auto* group : {&texts::dialogue_texts, &texts::failure_texts}) {
        for (const std::string& text : *group) {
            for (std::string& line : split_lines(text)) {
                if (!line.empty()) {
                    lines.push_back(std::move(line));
                }
            }
        }
    }
    return lines;
}

bool quotes_program(std::string_view quote)
{
    const std::vector<std::string> lines = program_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return quotes_line(quote, line); });
}

// The Start menu's shortcut to README.txt, as the installer names it.
std::string readme_shortcut()
{
    const std::string script = read_source_file("packaging/windows/intcalc.nsi");
    const std::string_view start = "!define README_LINK \"";
    const std::size_t from = script.find(start) + start.size();
    return script.substr(from, script.find(".lnk\"", from) - from);
}

// text without its placeholders in angle brackets (<버전>).
std::string without_placeholders(std::string text)
{
    for (std::size_t open = text.find('<'); open != std::string::npos;
         open = text.find('<', open)) {
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos) {
            break;
        }
        text.erase(open, close - open + 1);
    }
    return text;
}

// Each "..." and `...` of a line that holds Hangul outside a placeholder.
std::vector<std::string> quoted_in_prose(const std::string& text)
{
    std::vector<std::string> quotes;
    for (const std::string& line : split_lines(text)) {
        for (const char mark : {'"', '`'}) {
            for (std::size_t open = line.find(mark); open != std::string::npos;) {
                const std::size_t close = line.find(mark, open + 1);
                if (close == std::string::npos) {
                    break;
                }
                const std::string quote = line.substr(open + 1, close - open - 1);
                if (holds_hangul(without_placeholders(quote))) {
                    quotes.push_back(quote);
                }
                open = line.find(mark, close + 1);
            }
        }
    }
    return quotes;
}

// Each line indented by four blanks that holds Hangul, without its indent.
std::vector<std::string> quoted_in_transcripts(const std::string& text)
{
    std::vector<std::string> quotes;
    for (const std::string& line : split_lines(text)) {
        if (line.starts_with("    ") && holds_hangul(line)) {
            quotes.push_back(line.substr(4));
        }
    }
    return quotes;
}

// The words of an mdoc line as it renders them: macros dropped, "..." as one word, the
// argument of Ar kept, a closing delimiter (",", ".") dropped.
std::string render_mdoc(std::string_view line)
{
    std::vector<std::string> words;
    while (!line.empty()) {
        const bool quoted = line[0] == '"';
        const std::size_t end = quoted ? line.find('"', 1) : std::min(line.find(' '), line.size());
        words.emplace_back(line.substr(quoted ? 1 : 0, quoted ? end - 1 : end));
        line.remove_prefix(std::min(line.size(), end + (quoted ? 1 : 0)));
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(' ')));
    }
    std::string rendered;
    for (const std::string& word : words) {
        const bool macro = word == ".It" || word == ".Ql" || word == "Li" || word == "Ar";
        if (!macro && word != "," && word != ".") {
            rendered += (rendered.empty() ? "" : " ") + word;
        }
    }
    return rendered;
}

std::vector<std::string> quoted_in_manual(const std::string& text)
{
    std::vector<std::string> quotes;
    bool literal = false;
    for (const std::string& line : split_lines(text)) {
        literal = line.starts_with(".Bd -literal") || (literal && line != ".Ed");
        if (!holds_hangul(line)) {
            continue;
        }
        if (literal) {
            quotes.push_back(line);
        } else if (line.starts_with(".It Li ") || line.starts_with(".Ql ")) {
            quotes.push_back(render_mdoc(line));
        }
    }
    return quotes;
}

// Each printf's format, in UTF-8.
std::vector<std::string> quoted_in_c(const std::string& text)
{
    std::vector<std::string> quotes;
    for (std::size_t at = text.find("printf("); at != std::string::npos;
         at = text.find("printf(", at + 1)) {
        quotes.push_back(to_utf8(c_literal_bytes(text.substr(at, text.find(';', at) - at))));
    }
    return quotes;
}

// A worked example: a command that runs intcalc ("$ ..."), the input it gives the program, and
// the lines it shows the program write (only the last, where the command ends in tail -n 1).
struct worked_example {
    std::string command;
    std::string input;
    std::vector<std::string> shown;
    bool last_line_only = false;
};

// The example a block of literal lines holds, if its first line is a command that runs intcalc:
// its input is a printf's format, or else the lines typed (those without Hangul) between the
// program's.
std::optional<worked_example> read_example(const std::vector<std::string>& block)
{
    if (block.empty() || !block[0].starts_with("$ ") ||
        block[0].find("intcalc") == std::string::npos) {
        return std::nullopt;
    }
    worked_example example{block[0], "", {}, block[0].find("| tail -n 1") != std::string::npos};
    const std::string_view printf_start = "printf '";
    const std::size_t format = block[0].find(printf_start);
    if (format != std::string::npos) {
        const std::size_t from = format + printf_start.size();
        const std::string escaped = block[0].substr(from, block[0].find('\'', from) - from);
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            const bool line_end = escaped.compare(i, 2, "\\n") == 0;
            example.input += line_end ? '\n' : escaped[i];
            i += line_end ? 1 : 0;
        }
        example.shown.assign(block.begin() + 1, block.end());
        return example;
    }
    for (auto line = block.begin() + 1; line != block.end(); ++line) {
        if (holds_hangul(*line)) {
            example.shown.push_back(*line);
        } else {
            example.input += *line + "\n";
        }
    }
    return example;
}

// README.md's examples: its blocks of lines indented by four blanks.
std::vector<worked_example> examples_in_markdown(const std::string& text)
{
    std::vector<worked_example> examples;
    std::vector<std::string> block;
    for (const std::string& line : split_lines(text + "\n")) {
        if (line.starts_with("    ")) {
            block.push_back(line.substr(4));
        } else if (!block.empty()) {
            if (auto example = read_example(block)) {
                examples.push_back(*example);
            }
            block.clear();
        }
    }
    return examples;
}

// The manual's examples: its literal displays, "\e" as the backslash it renders.
std::vector<worked_example> examples_in_manual(const std::string& text)
{
    std::vector<worked_example> examples;
    std::vector<std::string> block;
    bool literal = false;
    for (const std::string& line : split_lines(text)) {
        if (line.starts_with(".Bd -literal")) {
            literal = true;
        } else if (literal && line == ".Ed") {
            if (auto example = read_example(block)) {
                examples.push_back(*example);
            }
            block.clear();
            literal = false;
        } else if (literal) {
            std::string rendered;
            for (std::size_t i = 0; i < line.size(); ++i) {
                rendered += line[i];
                i += line.compare(i, 2, "\\e") == 0 ? 1 : 0;
            }
            block.push_back(rendered);
        }
    }
    return examples;
}

struct document {
    const char* path;
    std::vector<std::string> (*quotations)(const std::string& text);
};

const document documents[] = {
    {"README.md", quoted_in_prose},
    {"README.md", quoted_in_transcripts},
    {"packaging/windows/README.txt.in", quoted_in_prose},
    {"src/intcalc.1.in", quoted_in_manual},
};

TEST(quotations, of_the_documents_are_the_program_texts)
{
    const std::string shortcut = readme_shortcut();
    for (const document& d : documents) {
        const std::vector<std::string> quotes = d.quotations(read_source_file(d.path));
        EXPECT_FALSE(quotes.empty()) << d.path << " quotes nothing that this test finds";
        for (const std::string& quote : quotes) {
            EXPECT_TRUE(quotes_program(quote) || quote == shortcut)
                << d.path << " quotes \"" << quote << "\", which the program does not write";
        }
    }
}

// Each worked example shows what the program writes for its input, its results included.
TEST(quotations, of_worked_examples_are_what_the_program_writes_for_their_input)
{
    const struct {
        const char* path;
        std::vector<worked_example> (*examples)(const std::string& text);
    } sources[] = {{"README.md", examples_in_markdown}, {"src/intcalc.1.in", examples_in_manual}};
    for (const auto& source : sources) {
        const std::vector<worked_example> examples = source.examples(read_source_file(source.path));
        EXPECT_FALSE(examples.empty())
            << source.path << " holds no worked example that this test finds";
        for (const worked_example& example : examples) {
            run_options options;
            options.input = example.input;
            std::vector<std::string> written = split_lines(to_utf8(run_intcalc(options).out));
            if (example.last_line_only) {
                written.erase(written.begin(), written.end() - 1);
            }
            EXPECT_EQ(example.shown, written) << source.path << ": " << example.command;
        }
    }
}

// The manual states every line the program writes.
TEST(quotations, of_the_manual_hold_every_line_of_the_program)
{
    const std::vector<std::string> quotes = quoted_in_manual(read_source_file("src/intcalc.1.in"));
    for (const std::string& line : program_lines()) {
        EXPECT_TRUE(std::any_of(quotes.begin(), quotes.end(),
                                [&](const std::string& quote) { return quotes_line(quote, line); }))
            << "the manual does not quote \"" << line << '"';
    }
}

// The plain C program the benchmark measures intcalc against writes the dialogue's texts, each
// once, and no other.
TEST(quotations, of_the_benchmark_baseline_are_the_dialogue)
{
    std::vector<std::string> formats = quoted_in_c(read_source_file("bench/baseline.c"));
    std::vector<std::string> dialogue = texts::dialogue_texts;
    std::sort(formats.begin(), formats.end());
    std::sort(dialogue.begin(), dialogue.end());
    EXPECT_EQ(formats, dialogue)
        << "bench/baseline.c's printf formats are not the dialogue's texts";
}

// The rules themselves, on lines that a slip in them would let through or turn away.
TEST(quotations, match_a_number_or_a_letter_for_each_placeholder)
{
    struct row {
        std::string_view quote;
        std::string_view line;
        bool matches;
    };
    const row rows[] = {
        {"값은 12 입니다.", "값은 %d 입니다.", true},
        {"값은 -2147483648 입니다.", "값은 %d 입니다.", true},
        {"값은 N 입니다.", "값은 %d 입니다.", true},
        {"값은  입니다.", "값은 %d 입니다.", false},
        {"값은 - 입니다.", "값은 %d 입니다.", false},
        {"값은 12 입니다", "값은 %d 입니다.", false},
        {"값은 12 입니다.!", "값은 %d 입니다.", false},
        {"1 : 덧셈", "1 : 덧셈", true},
    };
    for (const row& r : rows) {
        EXPECT_EQ(quotes_line(r.quote, r.line), r.matches) << r.quote << " / " << r.line;
    }
    EXPECT_EQ(render_mdoc(R"(.Ql " 그리고 나머지 값은" Ar R Li 입니다. ,)"),
              " 그리고 나머지 값은 R 입니다.");
    EXPECT_EQ(render_mdoc(".It Li 정수를 읽을 수 없습니다."), "정수를 읽을 수 없습니다.");
}

} // namespace
