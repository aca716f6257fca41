#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

// The value of unsigned decimal text (digits and at most one '.', nothing
// else), correctly rounded as from_chars gives it. Up to 15 significant digits
// the digits make a whole number a double holds exactly, and one division by
// an exact power of ten rounds once: the common short numbers of the run files
// take no general conversion.
inline double decimalDigitsValue(std::string_view text)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t whole = 0;
    int digits = 0;
    int fraction = -1; // digits after the '.'; -1 before it
    for (const char c : text) {
        if (c == '.') {
            fraction = 0;
            continue;
        }
        if (whole != 0 || c != '0')
            ++digits;
        whole = whole * 10 + std::uint64_t(c - '0');
        if (fraction >= 0)
            ++fraction;
        if (digits > 15)
            break;
    }
    if (digits <= 15 && fraction <= 22) {
        const double v = double(whole);
        return fraction > 0 ? v / kPowers[fraction] : v;
    }
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}
