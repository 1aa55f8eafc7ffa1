// Every text the program writes, as the code page 949 (EUC-KR) bytes that leave it, each with its
// Korean text in the comment above it. tests/messages_test.cpp checks that each comment converts
// to its constant's bytes, and that the texts are those the tests expect (tests/texts.h). The four
// results are printf formats: the compiler's format check (-Wformat, part of -Wall) counts their
// "%d" placeholders against the numbers given where each is filled in.
//
// A new text: its comment, then its bytes from this command (a hex digit right after an escape
// joins it: split the string there), then its expected text in tests/texts.h and its row in
// tests/messages_test.cpp, then the check, whose tests/quotations_test.cpp names each document
// that quotes the text:
//   printf %s '가' | iconv -t CP949 -f UTF-8 | perl -pe 's/[\x80-\xFF]/sprintf"\\x%02X",ord$&/ge'
//   cmake --workflow --preset test
#ifndef INTCALC_MESSAGES_H
#define INTCALC_MESSAGES_H

// Laid out by hand, a text per constant, so each reads against its Korean line.
// clang-format off

// "두개의 정수를 입력해주세요!\n"
inline constexpr const char* msg_ask_numbers =
    "\xB5\xCE\xB0\xB3\xC0\xC7 \xC1\xA4\xBC\xF6\xB8\xA6 \xC0\xD4\xB7\xC2\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4!\n";

// "원하시는 연산을 선택해주세요!\n"
inline constexpr const char* msg_ask_operation =
    "\xBF\xF8\xC7\xCF\xBD\xC3\xB4\xC2 \xBF\xAC\xBB\xEA\xC0\xBB \xBC\xB1\xC5\xC3\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4!\n";

// "1 : 덧셈, 2 : 뺄셈, 3 : 곱셈, 4 : 나눗셈\n"
inline constexpr const char* msg_menu =
    "1 : \xB5\xA1\xBC\xC0, 2 : \xBB\xAC\xBC\xC0, 3 : \xB0\xF6\xBC\xC0, 4 : \xB3\xAA\xB4\xB0\xBC\xC0\n";

// "입력하신 숫자를 더한 값은 %d 입니다.\n"
inline constexpr const char* msg_sum =
    "\xC0\xD4\xB7\xC2\xC7\xCF\xBD\xC5 \xBC\xFD\xC0\xDA\xB8\xA6 \xB4\xF5\xC7\xD1 \xB0\xAA\xC0\xBA %d "
    "\xC0\xD4\xB4\xCF\xB4\xD9.\n";

// "입력하신 숫자를 뺀 값은 %d 입니다.\n"
inline constexpr const char* msg_difference =
    "\xC0\xD4\xB7\xC2\xC7\xCF\xBD\xC5 \xBC\xFD\xC0\xDA\xB8\xA6 \xBB\xAB \xB0\xAA\xC0\xBA %d "
    "\xC0\xD4\xB4\xCF\xB4\xD9.\n";

// "입력하신 숫자를 곱한 값은 %d 입니다.\n"
inline constexpr const char* msg_product =
    "\xC0\xD4\xB7\xC2\xC7\xCF\xBD\xC5 \xBC\xFD\xC0\xDA\xB8\xA6 \xB0\xF6\xC7\xD1 \xB0\xAA\xC0\xBA %d "
    "\xC0\xD4\xB4\xCF\xB4\xD9.\n";

// "입력하신 숫자를 나눈 값은 %d 입니다.\n 그리고 나머지 값은 %d 입니다."
// No line break at the end: the program's output ends there.
inline constexpr const char* msg_quotient =
    "\xC0\xD4\xB7\xC2\xC7\xCF\xBD\xC5 \xBC\xFD\xC0\xDA\xB8\xA6 \xB3\xAA\xB4\xAB \xB0\xAA\xC0\xBA %d "
    "\xC0\xD4\xB4\xCF\xB4\xD9.\n \xB1\xD7\xB8\xAE\xB0\xED \xB3\xAA\xB8\xD3\xC1\xF6 \xB0\xAA\xC0\xBA %d "
    "\xC0\xD4\xB4\xCF\xB4\xD9.";

// "정수를 읽을 수 없습니다.\n"
inline constexpr const char* msg_not_integer =
    "\xC1\xA4\xBC\xF6\xB8\xA6 \xC0\xD0\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n";

// "입력한 정수가 범위(-2147483648 ~ 2147483647)를 벗어났습니다.\n"
inline constexpr const char* msg_out_of_range =
    "\xC0\xD4\xB7\xC2\xC7\xD1 \xC1\xA4\xBC\xF6\xB0\xA1 \xB9\xFC\xC0\xA7(-2147483648 ~ 2147483647)"
    "\xB8\xA6 \xB9\xFE\xBE\xEE\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.\n";

// "0으로 나눌 수 없습니다.\n"
inline constexpr const char* msg_divide_by_zero =
    "0\xC0\xB8\xB7\xCE \xB3\xAA\xB4\xAD \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n";

// "입력을 읽지 못했습니다.\n"
inline constexpr const char* msg_read_failed =
    "\xC0\xD4\xB7\xC2\xC0\xBB \xC0\xD0\xC1\xF6 \xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.\n";

// "출력에 실패했습니다.\n"
inline constexpr const char* msg_output_failed =
    "\xC3\xE2\xB7\xC2\xBF\xA1 \xBD\xC7\xC6\xD0\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.\n";

// "\n창을 닫으려면 Enter 키를 누르세요."
// Windows only, when the program has its console to itself: the window closes when it ends.
inline constexpr const char* msg_press_enter =
    "\n\xC3\xA2\xC0\xBB \xB4\xDD\xC0\xB8\xB7\xC1\xB8\xE9 Enter \xC5\xB0\xB8\xA6 \xB4\xA9\xB8\xA3\xBC\xBC\xBF\xE4.";

// clang-format on

#endif
