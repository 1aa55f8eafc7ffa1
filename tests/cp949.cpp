/*
 * Re-encodes whole strings through iconv: each public function fixes one pair of encodings and
 * hands its text to convert(), which opens a descriptor, converts in a single call and closes it.
 * Text that fails to convert throws std::runtime_error, so no partial result is returned.
 */
#include "cp949.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

std::string convert(std::string_view text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from); // NOLINT(misc-misplaced-const): iconv_t is a handle
    // iconv_open's failure is (iconv_t)-1, as POSIX gives it.
    if (cd == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        throw std::runtime_error(std::string("iconv_open: no ") + from + " -> " + to);
    }
    // One iconv call must fit everything: a 3-byte UTF-8 syllable gets 3 * 4 + 16 = 28 bytes.
    std::string out(text.size() * 4 + 16, '\0');
    char* in_ptr = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    const std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    // Closed before the result is checked, so the throw below leaks no descriptor.
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || in_left != 0) {
        throw std::runtime_error(std::string("iconv: cannot convert ") + from + " -> " + to);
    }
    // Cuts the unused tail: 28 bytes with 26 left gives 2.
    out.resize(out.size() - out_left);
    return out;
}

} // namespace

std::string to_cp949(std::string_view utf8)
{
    return convert(utf8, "CP949", "UTF-8");
}

std::string to_utf8(std::string_view cp949)
{
    return convert(cp949, "UTF-8", "CP949");
}

std::string euc_kr_to_utf8(std::string_view euc_kr)
{
    return convert(euc_kr, "UTF-8", "EUC-KR");
}
