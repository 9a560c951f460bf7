/*
 * Turns numbers into text under standard formats (a letter with an optional precision) and custom
 * patterns. Most paths first make a Number, a string of decimal digits with a scale, then cut it
 * with RoundAt and hand it to a renderer, so rounding is done on decimal digits and not in binary.
 * ParseStandard decides the route; what it refuses goes to Custom, which picks a section, measures
 * it with ReadLayout and prints it with RenderSection. Those two read the same section separately
 * and must agree on which characters are placeholders. RoundHalfToEven stands apart and works on
 * the double itself.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

constexpr int MaxPrecision = 999;
constexpr std::string_view CurrencySymbol = "\xC2\xA4";  // U+00A4, the invariant currency sign
constexpr std::string_view PerMille = "\xE2\x80\xB0";    // U+2030

// A decimal number 0.d1d2d3... x 10^scale: the significant digits without leading or trailing zeros
// (none at all for zero).
struct Number {
    std::string digits;
    // The place of the decimal point relative to the first digit: 123.45 is "12345" with scale 3,
    // 0.00123 is "123" with scale -2.
    int scale = 0;
    bool negative = false;
    // Set for values that came from a float or double, whose sign outlives rounding to zero:
    // -0.001 under "F2" gives "-0.00".
    bool floating = false;

    bool IsZero() const { return digits.empty(); }
    int Length() const { return static_cast<int>(digits.size()); }
};

// The scale counts from the front, so dropping zeros at the back leaves the value alone. With no
// digits left it is reset, as renderers read the scale of a zero too.
void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Number FromInteger(IntegerValue value) {
    Number n;
    if (value.magnitude == 0) return n;
    n.negative = value.negative;
    // The largest 64-bit magnitude has 20 digits, so the conversion always fits.
    std::array<char, 24> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.magnitude);
    n.digits.assign(buffer.data(), result.ptr);
    // Taken before trimming, while the length still is the count of integer digits: 1200 becomes
    // "12" with scale 4.
    n.scale = n.Length();
    TrimTrailingZeros(n);
    return n;
}

// Every digit of a finite double's exact binary value: fixed notation with as many decimals as the value
// has fraction bits is exact.
Number ExactDecimal(double value) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (magnitude == 0) return n;
    int exponent = 0;
    double mantissa = std::frexp(magnitude, &exponent);
    // The 53 significant bits as an integer, so the value is bits x 2^(exponent - 53). Its
    // trailing zero bits need no decimals: 0.75 has 51 of them and exponent 0, which leaves 53 - 0
    // - 51 = 2 fraction bits, and two decimals write it exactly. Whole numbers come out at zero or
    // below and are held at 0.
    auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    int fractionBits = std::max(0, 53 - exponent - std::countr_zero(bits));
    std::array<char, 1200> buffer;  // at most 309 integer digits, or "0." and 1074 decimals
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed, fractionBits);
    std::string_view text(buffer.data(), result.ptr - buffer.data());
    // Without fraction digits there is no point in the text, and it counts as standing at the end.
    size_t point = std::min(text.find('.'), text.size());
    std::string all;
    all.reserve(text.size());
    for (char c : text) {
        if (c != '.') all += c;
    }
    // A nonzero value has a nonzero digit, so this always finds one. For 0.0625 the point is at 1,
    // the digits are "00625" and the first nonzero is at 2, giving "625" with scale -1.
    size_t first = all.find_first_not_of('0');
    n.scale = static_cast<int>(point) - static_cast<int>(first);
    n.digits = all.substr(first);
    TrimTrailingZeros(n);
    return n;
}

// The shortest digits that read back to the same value of T.
template <typename T>
Number ShortestDecimal(T value) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    T magnitude = std::fabs(value);
    if (magnitude == 0) return n;
    std::array<char, 64> buffer;
    // The conversion runs in T itself: a float needs fewer digits to read back than the same value
    // widened to double.
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    std::string_view text(buffer.data(), result.ptr - buffer.data());
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') n.digits += c;
    }
    std::string_view exponentText = text.substr(e + 1);
    bool negativeExponent = exponentText.front() == '-';
    // std::from_chars does not accept a plus sign, so the sign is taken off and applied by hand.
    if (exponentText.front() == '+' || exponentText.front() == '-') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific text has one digit before the point and Number has none, hence the 1: 1234.5 is
    // written 1.2345e+03 and gets scale 4.
    n.scale = (negativeExponent ? -exponent : exponent) + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps the first `pos` digits, rounding half away from zero on the exact digits.
void RoundAt(Number& n, int pos) {
    // The position counts from the first significant digit, so a caller wanting decimals passes
    // the scale plus their number. At or past the last digit there is nothing to cut.
    if (n.IsZero() || pos >= n.Length()) return;
    if (pos < 0) {
        // The cut lies at least one place before the first digit, so the value is below a tenth of
        // the last kept place and becomes zero.
        n.digits.clear();
    } else {
        // One digit decides, since the digits after it cannot bring a 4 up to a half.
        bool up = n.digits[pos] >= '5';
        n.digits.resize(pos);
        if (up) {
            int i = pos - 1;
            while (i >= 0 && n.digits[i] == '9')
                i--;
            // All kept digits were nines, or none were kept, so the carry makes a new leading
            // digit: 9.96 at one decimal keeps "99" and becomes "1" with scale 2, which is 10.
            // Callers must therefore read the scale after rounding.
            if (i < 0) {
                n.digits = "1";
                n.scale++;
            } else {
                n.digits[i]++;
                // The nines after the raised digit became zeros, which are not stored: 2.997 at
                // two decimals goes from "299" to "3".
                n.digits.resize(i + 1);
            }
        }
    }
    TrimTrailingZeros(n);
    // Integers have no negative zero; floating-point values keep the sign.
    if (n.IsZero() && !n.floating) n.negative = false;
}

std::string Group(std::string_view integer) {
    std::string out;
    out.reserve(integer.size() + integer.size() / 3);
    for (size_t i = 0; i < integer.size(); i++) {
        // A comma goes in wherever the digits still to come are a multiple of three, except at the
        // start: "1234567" gets one with 6 left and one with 3 left.
        if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

void AppendExponent(std::string& out, int exponent, int minDigits, bool plusSign, char letter) {
    out += letter;
    if (exponent < 0) {
        out += '-';
    } else if (plusSign) {
        out += '+';
    }
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    // The minimum only pads; a longer exponent is written whole.
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The integer part (or "0") and `decimals` fraction digits of an already rounded number.
std::string FixedDigits(const Number& n, int decimals, bool group) {
    std::string out;
    int len = n.Length();
    if (n.scale > 0) {
        std::string integer = n.digits.substr(0, std::min(n.scale, len));
        // Puts back the zeros that trimming removed: "12" with scale 4 prints 1200.
        integer.append(std::max(0, n.scale - len), '0');
        out = group ? Group(integer) : integer;
    } else {
        out = "0";
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; i++) {
            // A negative index stands for a zero between the point and the first digit, and one
            // past the end for a trimmed zero. With digits "5" and scale -1, two decimals read -1
            // and 0 and print "05".
            int p = n.scale + i;
            out += p >= 0 && p < len ? n.digits[p] : '0';
        }
    }
    return out;
}

// The general format: fixed notation unless the exponent passes maxDigits or the value is below 1e-4.
std::string General(const Number& n, int maxDigits, char exponentLetter) {
    std::string out = n.negative ? "-" : "";
    // A negative floating-point zero prints "-0".
    if (n.IsZero()) return out + "0";
    int digitPos = n.scale;
    // The exponent shown is scale - 1, so 0.0001 (scale -3) stays fixed and 0.00001 (scale -4)
    // prints 1E-05. At the other end, 123456 under "G3" has scale 6, above 3, and prints 1.23E+05.
    bool scientific = digitPos > maxDigits || digitPos < -3;
    // Scientific text is the fixed layout with the point after the first digit; the real scale is
    // kept in the number for the exponent.
    if (scientific) digitPos = 1;
    int len = n.Length();
    if (digitPos > 0) {
        out += n.digits.substr(0, std::min(digitPos, len));
        out.append(std::max(0, digitPos - len), '0');
    } else {
        out += '0';
    }
    if (len > digitPos) {
        out += '.';
        if (digitPos < 0) out.append(-digitPos, '0');
        out += n.digits.substr(std::max(digitPos, 0));
    }
    if (scientific) AppendExponent(out, n.scale - 1, 2, true, exponentLetter);
    return out;
}

std::string Exponential(Number n, int precision, char letter) {
    // One digit more than the precision, for the one before the point. The exponent is read
    // afterwards because a carry raises it: 9.99 under "E1" becomes "1" with scale 2 and prints
    // 1.0E+001.
    RoundAt(n, precision + 1);
    std::string out = n.negative ? "-" : "";
    out += n.IsZero() ? '0' : n.digits[0];
    if (precision > 0) {
        out += '.';
        for (int i = 1; i <= precision; i++)
            out += i < n.Length() ? n.digits[i] : '0';
    }
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, 3, true, letter);
    return out;
}

// F, N, P and C: fixed decimals after rounding at that position.
std::string FixedFormat(Number n, char kind, int precision) {
    // Moves the point two places for the percentage. This has to precede the rounding, which
    // counts decimals of the number as printed: 0.256 under "P1" gives "25.6 %".
    if (kind == 'P' && !n.IsZero()) n.scale += 2;
    RoundAt(n, n.scale + precision);
    std::string digits = FixedDigits(n, precision, kind != 'F');
    switch (kind) {
        case 'P':
            return (n.negative ? "-" : "") + digits + " %";
        case 'C':
            // A negative amount is put in parentheses and has no minus sign.
            return n.negative ? "(" + std::string(CurrencySymbol) + digits + ")"
                              : std::string(CurrencySymbol) + digits;
        default:
            return (n.negative ? "-" : "") + digits;
    }
}

struct Standard {
    char letter = 0;
    int precision = -1;  // -1: none given
};

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A standard format is one letter and an optional precision; anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& standard) {
    if (format.empty()) {
        // The empty format is "G" without a precision, the default text.
        standard.letter = 'G';
        return true;
    }
    if (!IsLetter(format[0])) return false;
    int64_t precision = 0;
    for (size_t i = 1; i < format.size(); i++) {
        // Anything but digits after the letter makes the format a custom pattern, so "E+0" goes to
        // Custom while "E0" is standard.
        if (!IsDigit(format[i])) return false;
        // Holding the sum at INT_MAX keeps the 64-bit product from overflowing on a long run of
        // digits.
        precision = std::min<int64_t>(precision * 10 + (format[i] - '0'), INT_MAX);
    }
    standard.letter = format[0];
    // Without digits the precision stays -1, which lets callers tell "F" (two decimals) from "F0"
    // (none).
    if (format.size() > 1) {
        if (precision > MaxPrecision) {
            Log::Warningf("Format: precision of \"{}\" is above {}; clamped", format, MaxPrecision);
            precision = MaxPrecision;
        }
        standard.precision = static_cast<int>(precision);
    }
    return true;
}

// ---- custom patterns ----

std::vector<std::string_view> SplitSections(std::string_view format) {
    // Views into the format, up to three: for positive values, negative values and zero. At least
    // one is returned, possibly empty.
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); i++) {
        char c = format[i];
        if (c == '\\') {
            // An escaped character is passed over, so an escaped semicolon or quote splits or
            // opens nothing.
            i++;
        } else if (c == '\'' || c == '"') {
            size_t end = format.find(c, i + 1);
            // An unclosed quote runs to the end of the format.
            i = end == std::string_view::npos ? format.size() : end;
        } else if (c == ';' && sections.size() < 2) {
            // Only two splits are made; later semicolons stay inside the third section.
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

// True when an 'E'/'e' at `i` starts an exponent ("E0", "E+0", "E-0"); `end` is set past its zeros.
bool ExponentAt(std::string_view s, size_t i, size_t& end, char& sign, int& zeros) {
    size_t j = i + 1;
    sign = 0;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) sign = s[j++];
    // Without a zero after the letter and sign this is no exponent, and the letter is plain text.
    if (j >= s.size() || s[j] != '0') return false;
    zeros = 0;
    while (j < s.size() && s[j] == '0') {
        zeros++;
        j++;
    }
    end = j;
    return true;
}

// The measurements of one section, with positions counted in digit placeholders and not in
// characters. "#,##0.00" has digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and grouping set.
struct Layout {
    int digitCount = 0;
    int decimalPos = -1;
    // INT_MAX means that no '0' was seen, which no decimal position can reach.
    int firstZero = INT_MAX;
    // One past the last '0', so that 0 means none.
    int lastZero = 0;
    // The power of ten applied to the value before rounding: 2 for each percent sign, 3 for each
    // per mille sign, -3 for each scaling comma.
    int scaleAdjust = 0;
    bool grouping = false;
    bool scientific = false;
};

Layout ReadLayout(std::string_view s) {
    Layout layout;
    // The placeholder count at which the latest run of commas stood, and the length of that run.
    // Whether it groups or divides is known only once the decimal point is placed.
    int thousandPos = -1;
    int thousandCount = 0;
    for (size_t i = 0; i < s.size(); i++) {
        char c = s[i];
        switch (c) {
            case '#':
                layout.digitCount++;
                break;
            case '0':
                if (layout.firstZero == INT_MAX) layout.firstZero = layout.digitCount;
                layout.digitCount++;
                layout.lastZero = layout.digitCount;
                break;
            case '.':
                if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (layout.digitCount > 0 && layout.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == layout.digitCount) {
                            thousandCount++;
                            break;
                        }
                        // A new run at another place means digits followed the earlier one, so
                        // that one was for grouping.
                        layout.grouping = true;
                    }
                    thousandPos = layout.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                layout.scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                // Quoted text is skipped, so a '0' or '%' inside it counts for nothing.
                size_t end = s.find(c, i + 1);
                i = end == std::string_view::npos ? s.size() : end;
                break;
            }
            case '\\':
                i++;
                break;
            case 'E':
            case 'e': {
                size_t end = 0;
                char sign = 0;
                int zeros = 0;
                if (ExponentAt(s, i, end, sign, zeros)) {
                    layout.scientific = true;
                    // Steps over the exponent's zeros, which are no digit placeholders; the loop's
                    // own increment passes the last one.
                    i = end - 1;
                }
                break;
            }
            default:
                if (s.substr(i, PerMille.size()) == PerMille) {
                    layout.scaleAdjust += 3;
                    i += PerMille.size() - 1;
                }
                break;
        }
    }
    // Without a point every placeholder belongs to the integer part. This must be settled before
    // the comma run is compared with it.
    if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
    if (thousandPos >= 0) {
        // Commas right before the decimal point divide by a thousand each; elsewhere they group.
        if (thousandPos == layout.decimalPos) {
            // Under "0,," the run of two stands at the implied point, so the scale drops by 6 and
            // 1234567 prints as 1.
            layout.scaleAdjust -= 3 * thousandCount;
        } else {
            layout.grouping = true;
        }
    }
    return layout;
}

std::string RenderSection(const Number& n, std::string_view s, const Layout& layout, int exponent) {
    int intPlaces = layout.decimalPos;
    // The integer placeholders from the first '0' to the point must be filled, with zeros if need
    // be; a '#' before them is optional.
    int minInt = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
    int maxFrac = layout.digitCount - layout.decimalPos;
    // Decimals up to the last '0' are always shown, those after it only when needed.
    int minFrac = layout.lastZero > layout.decimalPos ? layout.lastZero - layout.decimalPos : 0;
    // In scientific notation the integer placeholders hold the leading digits.
    int scale = layout.scientific ? (n.IsZero() ? 0 : intPlaces) : n.scale;
    int len = n.Length();

    std::string integer;
    // A value below one leaves the integer part empty unless a '0' asks for it: 0.5 under "#.##"
    // prints ".5".
    if (scale > 0) {
        integer = n.digits.substr(0, std::min(scale, len));
        integer.append(std::max(0, scale - len), '0');
    }
    if (static_cast<int>(integer.size()) < minInt) integer.insert(0, minInt - integer.size(), '0');
    std::string fraction;
    for (int j = 0; j < maxFrac; j++) {
        int p = scale + j;
        fraction += p >= 0 && p < len ? n.digits[p] : '0';
    }
    // Drops the optional zeros: 1.5 under "0.0##" starts with "500" and ends with "5".
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0')
        fraction.pop_back();

    std::string out;
    int intLen = static_cast<int>(integer.size());
    auto emitInt = [&](int fromRight) {
        out += integer[intLen - 1 - fromRight];
        // The index counts from the units digit, so a comma follows each digit that has a multiple
        // of three digits to its right.
        if (layout.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    // Digits beyond the placeholders all go where the first integer placeholder stands.
    auto emitLeading = [&]() {
        // For 1234 under "0-00" there are three places: the extra 1 goes out first, then the
        // placeholders take 2, 3 and 4, giving "12-34".
        for (int k = intLen - 1; k >= intPlaces; k--)
            emitInt(k);
    };
    int intIndex = 0;
    size_t fracIndex = 0;
    bool afterDecimal = false;
    bool exponentDone = false;
    for (size_t i = 0; i < s.size(); i++) {
        char c = s[i];
        switch (c) {
            case '#':
            case '0':
                if (!afterDecimal) {
                    if (intIndex == 0) emitLeading();
                    int fromRight = intPlaces - 1 - intIndex;
                    // A '#' with no digit to show prints nothing; for a '0' the padding above has
                    // made one.
                    if (fromRight < intLen) emitInt(fromRight);
                    intIndex++;
                } else {
                    if (fracIndex < fraction.size()) out += fraction[fracIndex];
                    fracIndex++;
                }
                break;
            case '.':
                if (!afterDecimal) {
                    afterDecimal = true;
                    // With no integer placeholder the integer digits go right before the point:
                    // 12.5 under ".00" prints "12.50".
                    if (intPlaces == 0) emitLeading();
                    // The point is left out when no decimals remain: 3 under "0.##" prints "3".
                    if (!fraction.empty()) out += '.';
                }
                break;
            case ',':
                break;
            case '%':
                out += '%';
                break;
            case '\'':
            case '"': {
                size_t end = s.find(c, i + 1);
                if (end == std::string_view::npos) end = s.size();
                out.append(s.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                // The escaped character is printed as it is, even if it would be a placeholder.
                if (i + 1 < s.size()) out += s[++i];
                break;
            case 'E':
            case 'e': {
                size_t end = 0;
                char sign = 0;
                int zeros = 0;
                if (layout.scientific && !exponentDone && ExponentAt(s, i, end, sign, zeros)) {
                    // Without a plus in the pattern only negative exponents show a sign. The zeros
                    // give the minimum number of digits, at most 10.
                    AppendExponent(out, exponent, std::min(zeros, 10), sign == '+', c);
                    exponentDone = true;
                    i = end - 1;
                } else {
                    out += c;
                }
                break;
            }
            default:
                if (s.substr(i, PerMille.size()) == PerMille) {
                    out.append(PerMille);
                    i += PerMille.size() - 1;
                } else {
                    out += c;
                }
                break;
        }
    }
    return out;
}

std::string Custom(Number n, std::string_view format) {
    std::vector<std::string_view> sections = SplitSections(format);
    auto pick = [&](size_t wanted) -> size_t {
        // A section that is missing or empty gives way to the first one.
        return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
    };
    size_t section = pick(n.IsZero() ? 2 : (n.negative ? 1 : 0));
    Layout layout = ReadLayout(sections[section]);
    int exponent = 0;
    if (!n.IsZero()) {
        // Scaling comes before rounding, so that the placeholders count digits of the printed
        // number: 0.1234 under "0.0%" gets scale 2, is cut to "123" and prints "12.3%".
        n.scale += layout.scaleAdjust;
        // A scientific pattern keeps as many significant digits as it has placeholders; any other
        // keeps the decimals after its point.
        RoundAt(n, layout.scientific ? layout.digitCount : n.scale + layout.digitCount - layout.decimalPos);
        if (n.IsZero()) {
            // A value that rounds to zero takes the zero section when there is one.
            size_t zeroSection = pick(2);
            if (zeroSection != section) {
                section = zeroSection;
                layout = ReadLayout(sections[section]);
            }
        } else if (layout.scientific) {
            // The integer placeholders take that many leading digits, and the exponent makes up
            // the rest: 1234 under "0.0E+0" keeps "12" with scale 4, so the exponent is 4 - 1 = 3
            // and the text "1.2E+3".
            exponent = n.scale - layout.decimalPos;
        }
    }
    std::string out = RenderSection(n, sections[section], layout, exponent);
    // Only the first section gets an automatic minus; a negative section writes its own marks, as
    // in "0;(0)", which prints -5 as "(5)".
    if (n.negative && section == 0 && !out.empty()) out.insert(0, "-");
    return out;
}

std::string PlainInteger(IntegerValue value, int minDigits) {
    std::array<char, 24> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.magnitude);
    std::string digits(buffer.data(), result.ptr);
    std::string out = value.negative && value.magnitude != 0 ? "-" : "";
    // The zeros go between sign and digits, and the sign is not counted: -5 with a minimum of 3
    // gives "-005". A minimum of -1, for no precision, never pads.
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    return out + digits;
}

std::string HexInteger(IntegerValue value, int minDigits, bool upper) {
    // Negative values are written in two's complement, cut to the width of the original type: -1
    // of 8 bits gives FF.
    uint64_t bits = value.negative ? 0 - value.magnitude : value.magnitude;
    // Shifting a 64-bit value by 64 is undefined, so the full width skips the mask.
    if (value.bits < 64) bits &= (uint64_t{1} << value.bits) - 1;
    std::array<char, 24> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
    std::string digits(buffer.data(), result.ptr);
    if (upper) std::transform(digits.begin(), digits.end(), digits.begin(), Upper);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return digits;
}

template <typename T>
std::string ShortestText(T value, char exponentLetter) {
    Number n = ShortestDecimal(value);
    // Sets where default text turns scientific: a float of 1e8 (scale 9) prints 100000000, one of
    // 1e9 (scale 10) prints 1E+09.
    constexpr int roundTripDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    return General(n, std::max(n.Length(), roundTripDigits), exponentLetter);
}

template <typename T>
std::string FormatFloating(T value, std::string_view format) {
    // These values have no digits to convert, so they are settled before the format is even read.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Standard standard;
    // Custom patterns and explicit precisions work on the exact binary value, so asking for many
    // digits shows them: the double 0.1 under "F20" prints 0.10000000000000000555.
    if (!ParseStandard(format, standard)) return Custom(ExactDecimal(value), format);
    char letter = standard.letter;
    char exponentLetter = letter >= 'a' ? 'e' : 'E';
    int precision = standard.precision;
    switch (Upper(letter)) {
        case 'R':
            return ShortestText(value, exponentLetter);
        case 'G': {
            // "G0" means the same as "G".
            if (precision <= 0) return ShortestText(value, exponentLetter);
            Number n = ExactDecimal(value);
            RoundAt(n, precision);
            return General(n, precision, exponentLetter);
        }
        case 'E':
            return Exponential(ExactDecimal(value), precision < 0 ? 6 : precision, letter);
        case 'F':
        case 'N':
        case 'P':
        case 'C':
            return FixedFormat(ExactDecimal(value), Upper(letter), precision < 0 ? 2 : precision);
        default:
            Log::Warningf("Format: \"{}\" is not a format for floating-point numbers", format);
            // An unsupported letter, such as D or X, still gives a readable number.
            return ShortestText(value, 'E');
    }
}

}  // namespace

std::string FormatInteger(IntegerValue value, std::string_view format) {
    Standard standard;
    if (!ParseStandard(format, standard)) return Custom(FromInteger(value), format);
    char letter = standard.letter;
    int precision = standard.precision;
    switch (Upper(letter)) {
        case 'G':
            // With a precision an integer can turn scientific: 12345 under "G2" prints 1.2E+04.
            if (precision > 0) {
                Number n = FromInteger(value);
                RoundAt(n, precision);
                return General(n, precision, letter == 'g' ? 'e' : 'E');
            }
            return PlainInteger(value, 0);
        case 'R':
            return PlainInteger(value, 0);
        case 'D':
            // For D and X the precision is a minimum number of digits, not of decimals.
            return PlainInteger(value, precision);
        case 'X':
            return HexInteger(value, precision, letter == 'X');
        case 'E':
            return Exponential(FromInteger(value), precision < 0 ? 6 : precision, letter);
        case 'F':
        case 'N':
        case 'P':
        case 'C':
            return FixedFormat(FromInteger(value), Upper(letter), precision < 0 ? 2 : precision);
        default:
            Log::Warningf("Format: \"{}\" is not a format for integers", format);
            return PlainInteger(value, 0);
    }
}

// The value stays a float all the way to the digit search; widened first, 0.1f would print by
// default as 0.10000000149011612.
std::string FormatFloat(float value, std::string_view format) {
    return FormatFloating(value, format);
}

std::string FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, format);
}

double RoundHalfToEven(double value, int digits) {
    if (digits < 0 || digits > 15) {
        Log::Warningf("RoundHalfToEven: {} digits is outside 0..15; clamped", digits);
        digits = std::clamp(digits, 0, 15);
    }
    // Beyond 1e16 a double has no fraction left to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    // Powers of ten up to 1e15 are exact in a double, so the loop adds no error.
    double power = 1;
    for (int i = 0; i < digits; i++)
        power *= 10;
    double scaled = value * power;
    double floor = std::floor(scaled);
    double diff = scaled - floor;
    double rounded = floor;
    // On a tie the even neighbour wins, for negative values too, since floor goes down: 2.5 stays
    // at 2, 3.5 goes to 4, and -2.5 has floor -3, which is odd, and goes to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0)) rounded = floor + 1;
    return rounded / power;
}

}  // namespace engine::text
