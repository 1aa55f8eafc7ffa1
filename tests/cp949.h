// Converting the tests' UTF-8 texts to code page 949 with iconv(3), independently of the
// byte tables in the program.
#ifndef INTCALC_TESTS_CP949_H
#define INTCALC_TESTS_CP949_H

#include <string>
#include <string_view>

std::string to_cp949(std::string_view utf8);
std::string to_utf8(std::string_view cp949);
// Throws where the bytes are not EUC-KR, as code page 949's extra syllables are not.
std::string euc_kr_to_utf8(std::string_view euc_kr);

#endif
