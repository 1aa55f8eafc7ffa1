// The program's texts as a reader sees them, in UTF-8: the tests' one copy. A result with "%d" in
// place of its numbers is the message as src/messages.h holds it. Tests convert them to
// code page 949 with iconv (cp949.h), independently of the byte tables in src/messages.h.
#ifndef INTCALC_TESTS_TEXTS_H
#define INTCALC_TESTS_TEXTS_H

#include <string>
#include <vector>

namespace texts {

// Each text is named as its constant in src/messages.h is, without msg_; the last two of this
// group are the texts that stand together on the screen.
inline const std::string ask_numbers = "두개의 정수를 입력해주세요!\n";
inline const std::string ask_operation = "원하시는 연산을 선택해주세요!\n";
inline const std::string menu = "1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n";
inline const std::string ask_operation_and_menu = ask_operation + menu;
inline const std::string dialogue = ask_numbers + ask_operation_and_menu;

inline std::string sum(const std::string& n)
{
    return "입력하신 숫자를 더한 값은 " + n + " 입니다.\n";
}
inline std::string difference(const std::string& n)
{
    return "입력하신 숫자를 뺀 값은 " + n + " 입니다.\n";
}
inline std::string product(const std::string& n)
{
    return "입력하신 숫자를 곱한 값은 " + n + " 입니다.\n";
}
inline std::string quotient(const std::string& q, const std::string& r)
{
    return "입력하신 숫자를 나눈 값은 " + q + " 입니다.\n 그리고 나머지 값은 " + r + " 입니다.";
}

inline const std::string not_integer = "정수를 읽을 수 없습니다.\n";
inline const std::string out_of_range =
    "입력한 정수가 범위(-2147483648 ~ 2147483647)를 벗어났습니다.\n";
inline const std::string divide_by_zero = "0으로 나눌 수 없습니다.\n";
inline const std::string read_failed = "입력을 읽지 못했습니다.\n";
inline const std::string output_failed = "출력에 실패했습니다.\n";
inline const std::string press_enter = "\n창을 닫으려면 Enter 키를 누르세요.";

// The texts the program writes, each result with "%d" for its numbers, and those of the dialogue
// alone: what a document may quote (quotations_test.cpp).
inline const std::vector<std::string> dialogue_texts = {
    ask_numbers,   ask_operation,        menu, sum("%d"), difference("%d"),
    product("%d"), quotient("%d", "%d"),
};
inline const std::vector<std::string> failure_texts = {
    not_integer, out_of_range, divide_by_zero, read_failed, output_failed, press_enter,
};

} // namespace texts

#endif
