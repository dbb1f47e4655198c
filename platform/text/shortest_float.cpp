#include "platform/text/shortest_float.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// The decimal digits of a value and where its point goes: value = 0.d1d2d3... * 10^(exponent + 1),
// that is d1.d2d3... * 10^exponent. No leading or trailing zero digit.
struct Decimal {
    char digits[40];  // fmt writes at most 17 places before the point or the exponent
    int count = 0;
    int exponent = 0;
};

// Reads fmt's shortest round-trip text ("9970", "0.001", "1.5e-05", "1e+16") into its digits.
Decimal ReadDigits(std::string_view text) {
    Decimal d;
    int exponent = 0;
    if (size_t e = text.find('e'); e != std::string_view::npos) {
        const bool negative = text[e + 1] == '-';
        for (char c : text.substr(e + 2)) exponent = exponent * 10 + (c - '0');
        if (negative) exponent = -exponent;
        text = text.substr(0, e);
    }
    const size_t point = text.find('.');
    int beforePoint = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    for (char c : text) {
        if (c == '.') continue;
        if (d.count == 0 && c == '0') {
            --beforePoint;  // a leading zero: the first digit lies one place further down
            continue;
        }
        d.digits[d.count++] = c;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    d.exponent = beforePoint - 1 + exponent;
    return d;
}

int ExponentDigits(int exponent) {
    return std::abs(exponent) >= 100 ? 3 : 2;
}

}  // namespace

char* WriteShortest(char* first, char* last, float value) {
    char raw[32];
    const auto written = fmt::format_to_n(raw, sizeof raw, "{}", value);
    std::string_view text(raw, written.size < sizeof raw ? written.size : sizeof raw);
    char out[40];
    int length = 0;
    if (!std::isfinite(value)) {
        length = static_cast<int>(text.size());
        std::memcpy(out, text.data(), text.size());
    } else {
        const bool negative = text.front() == '-';
        if (negative) {
            out[length++] = '-';
            text.remove_prefix(1);
        }
        const Decimal d = ReadDigits(text);
        if (d.count == 0) {
            out[length++] = '0';
        } else {
            const int n = d.count, e = d.exponent;
            const int fixed = e >= n - 1 ? e + 1 : (e >= 0 ? n + 1 : n + 1 - e);
            const int scientific = n + (n > 1 ? 1 : 0) + 2 + ExponentDigits(e);
            if (fixed <= scientific) {
                if (e >= n - 1) {
                    // A whole number: written exactly, as printf's %.0f would (33555512, not the
                    // 33555510 that its shortest digits padded with zeros would give). It has at
                    // most 14 digits here, the longest fixed text that is not longer than the
                    // scientific one.
                    auto whole = static_cast<uint64_t>(std::fabs(value));
                    char reversed[20];
                    int count = 0;
                    do {
                        reversed[count++] = static_cast<char>('0' + whole % 10);
                        whole /= 10;
                    } while (whole > 0);
                    while (count > 0) out[length++] = reversed[--count];
                } else if (e >= 0) {
                    std::memcpy(out + length, d.digits, static_cast<size_t>(e + 1));
                    length += e + 1;
                    out[length++] = '.';
                    std::memcpy(out + length, d.digits + e + 1, static_cast<size_t>(n - e - 1));
                    length += n - e - 1;
                } else {
                    out[length++] = '0';
                    out[length++] = '.';
                    for (int i = -1; i > e; --i) out[length++] = '0';
                    std::memcpy(out + length, d.digits, static_cast<size_t>(n));
                    length += n;
                }
            } else {
                out[length++] = d.digits[0];
                if (n > 1) {
                    out[length++] = '.';
                    std::memcpy(out + length, d.digits + 1, static_cast<size_t>(n - 1));
                    length += n - 1;
                }
                out[length++] = 'e';
                out[length++] = e < 0 ? '-' : '+';
                const int magnitude = std::abs(e);
                if (magnitude >= 100) out[length++] = static_cast<char>('0' + magnitude / 100);
                out[length++] = static_cast<char>('0' + magnitude / 10 % 10);
                out[length++] = static_cast<char>('0' + magnitude % 10);
            }
        }
    }
    if (last - first < length) return first;
    std::memcpy(first, out, static_cast<size_t>(length));
    return first + length;
}

std::string ShortestText(float value) {
    char text[kShortestFloatChars + 8];
    return std::string(text, WriteShortest(text, text + sizeof text, value));
}

}  // namespace engine
