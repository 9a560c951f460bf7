// Text forms of DateTime: ISO 8601, the invariant custom and standard patterns, and their parsers.
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/PatternText.h"

namespace engine {
namespace {

// Indexed by month - 1, so the order is fixed. The three-letter forms are cut from the front of
// these names, so there is no separate table to keep in step.
constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
// Indexed by the numeric value of DayOfWeek, so Sunday must stay at position 0.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Pads with zeros to at least `width` digits and never cuts: 7 with width 2 gives "07", 2024 with
// width 3 stays "2024". A minus sign is not counted in the width.
void AppendNumber(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    // The comparison is done as int first because width - digits.size() is unsigned and would wrap
    // to a huge count for a number longer than the width.
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// The sub-second ticks as `count` digits (1..7), truncated.
std::string FractionDigits(int64_t ticks, int count) {
    std::string digits = std::to_string(ticks % TimeSpan::TicksPerSecond);
    // A second has 10,000,000 ticks, so seven digits hold any fraction. The leading zeros carry
    // the place value: 50,000 ticks is "50000", padded to "0050000", and three digits of that are
    // "005". Callers must keep `count` at 7 or less, since resize would otherwise append NUL
    // characters.
    digits.insert(0, 7 - digits.size(), '0');
    digits.resize(count);
    return digits;
}

// Style 1 writes bare hours, 2 writes two-digit hours, and 3 or more adds the minutes: 330 gives
// "+5", "+05" and "+05:30". The first two drop the minutes.
void AppendOffset(std::string& out, int minutes, int style) {
    out += minutes < 0 ? '-' : '+';
    // The sign is written separately from the magnitude because whole hours alone can lose it: -30
    // / 60 is 0, yet the text must read "-00:30".
    int magnitude = minutes < 0 ? -minutes : minutes;
    if (style == 1) {
        out += std::to_string(magnitude / 60);
    } else {
        AppendNumber(out, magnitude / 60, 2);
        if (style >= 3) {
            out += ':';
            AppendNumber(out, magnitude % 60, 2);
        }
    }
}

// The offset a pattern's 'z' letters show: a Local value's own, zero for Utc, the clock's for Unspecified.
int PatternOffset(const DateTime& value) {
    switch (value.Kind()) {
        case DateTimeKind::Local:
            return value.OffsetMinutes();
        case DateTimeKind::Utc:
            return 0;
        case DateTimeKind::Unspecified:
            return Clock::OffsetMinutes();
    }
    return 0;
}

// Maps a standard letter to the custom pattern that FormatCustom and ParseExact then work through.
// An empty result means the letter is unknown, and callers test for that. The views point at
// string literals, so they stay valid after the return.
std::string_view ExpandStandard(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
    }
    return {};
}

// pattern::Walk splits the pattern and calls `field` with a letter and the length of its run, or
// the second callback with literal text. Both append to `out`, so the output follows the order of
// the pattern.
std::string FormatCustom(const DateTime& value, std::string_view format) {
    std::string out;
    int year = value.Year(), month = value.Month(), day = value.Day();
    auto field = [&](char c, size_t run) -> size_t {
        switch (c) {
            case 'y':
                // One or two letters show the year within its century, so 2005 is "5" for y and
                // "05" for yy. Longer runs show the whole year, padded to the run length.
                if (run <= 2) {
                    AppendNumber(out, year % 100, static_cast<int>(run));
                } else {
                    AppendNumber(out, year, static_cast<int>(run));
                }
                return run;
            case 'M':
                if (run <= 2) {
                    AppendNumber(out, month, static_cast<int>(run));
                } else {
                    std::string_view name = MonthNames[month - 1];
                    out += run == 3 ? name.substr(0, 3) : name;
                }
                return run;
            case 'd':
                if (run <= 2) {
                    AppendNumber(out, day, static_cast<int>(run));
                } else {
                    std::string_view name = DayNames[static_cast<int>(value.DayOfWeek())];
                    out += run == 3 ? name.substr(0, 3) : name;
                }
                return run;
            case 'H':
                AppendNumber(out, value.Hour(), run >= 2 ? 2 : 1);
                return run;
            case 'h':
                // Maps 0..23 onto 12, 1..11 without a branch: 0 gives 11 % 12 + 1 = 12, 12 gives
                // 23 % 12 + 1 = 12, and 13 gives 24 % 12 + 1 = 1.
                AppendNumber(out, (value.Hour() + 11) % 12 + 1, run >= 2 ? 2 : 1);
                return run;
            case 'm':
                AppendNumber(out, value.Minute(), run >= 2 ? 2 : 1);
                return run;
            case 's':
                AppendNumber(out, value.Second(), run >= 2 ? 2 : 1);
                return run;
            case 'f':
            case 'F': {
                if (run > 7) {
                    Log::Warningf("DateTime: pattern \"{}\" has more than 7 fraction letters", format);
                    run = 7;
                }
                std::string digits = FractionDigits(value.Ticks(), static_cast<int>(run));
                if (c == 'F') {
                    // Only 'F' trims: 1,230,000 ticks with seven letters give "123", where 'f'
                    // would give "1230000".
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                    // An empty optional fraction also takes its separator with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                return run;
            }
            case 't': {
                std::string_view marker = value.Hour() < 12 ? "AM" : "PM";
                out += run == 1 ? marker.substr(0, 1) : marker;
                return run;
            }
            case 'z':
                // The run is capped at 3 because AppendOffset has no further style.
                AppendOffset(out, PatternOffset(value), static_cast<int>(std::min<size_t>(run, 3)));
                return run;
            case 'K':
                // An Unspecified value passes neither test, so K adds nothing for it. This differs
                // from 'z', which falls back to the clock's offset.
                if (value.Kind() == DateTimeKind::Utc) out += 'Z';
                if (value.Kind() == DateTimeKind::Local) AppendOffset(out, value.OffsetMinutes(), 3);
                return 1;
            case 'g':
                out += "A.D.";
                return run;
            default:
                return pattern::kNotAField;
        }
    };
    // Literal text is copied as it is and always accepted. ParseExact gives Walk a callback that
    // can refuse instead.
    pattern::Walk(format, field, [&](std::string_view text) {
        out += text;
        return true;
    });
    return out;
}

// ---- parsing ----

struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // Returning '\0' at the end lets callers test for a sign, digit or separator without a bounds
    // check of their own.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Accept(char c) {
        if (Peek() != c) return false;
        pos++;
        return true;
    }
    // Reads between minDigits and maxDigits decimal digits.
    bool Digits(int minDigits, int maxDigits, int& value) {
        int count = 0;
        value = 0;
        // Stopping at maxDigits leaves further digits for the next read, which is how "+0530"
        // splits into 05 and 30. The cast is needed because isdigit is undefined for negative char
        // values.
        while (count < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            pos++;
            count++;
        }
        return count >= minDigits;
    }
    // Fraction digits after the separator: any number, the first seven kept.
    bool Fraction(int64_t& fractionTicks) {
        int count = 0;
        fractionTicks = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            // Digits past the seventh are consumed but dropped, so "123456789" gives 1,234,567
            // ticks, truncated and not rounded.
            if (count < 7) fractionTicks = fractionTicks * 10 + (text[pos] - '0');
            pos++;
            count++;
        }
        // Scales a short fraction up to ticks: "5" is half a second, so 5 becomes 5,000,000. With
        // seven or more digits the loop does not run.
        for (int i = count; i < 7; i++)
            fractionTicks *= 10;
        return count > 0;
    }
    void SkipSpaces() {
        while (!AtEnd() && text[pos] == ' ')
            pos++;
    }
};

// What the parsers collect before Build checks it. The defaults are 0001-01-01T00:00:00, so a
// pattern that names only some fields still yields a valid value.
struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    // Being set matters, not being non-zero: "+00:00" stores 0 here and gives a Local value, while
    // "Z" sets `utc`.
    std::optional<int> offsetMinutes;  // set: Local with this offset
    bool utc = false;
};

// The common last step of the parsers, and the place where ranges are checked. The ticks keep the
// clock time as written: "10:20+08:00" stays 10:20 with an offset of 480 minutes and is not
// converted to UTC.
std::optional<DateTime> Build(const Parts& p) {
    int64_t days = DateTime::DaysFromCivil(p.year, p.month, p.day);
    // Only upper limits are tested for the time because Digits cannot produce a negative number.
    // Hour 24 and second 60 are refused.
    if (days < 0 || p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
    int64_t ticks = days * TimeSpan::TicksPerDay + p.hour * TimeSpan::TicksPerHour +
                    p.minute * TimeSpan::TicksPerMinute + p.second * TimeSpan::TicksPerSecond + p.fraction;
    if (p.utc) return DateTime::FromTicks(ticks, DateTimeKind::Utc);
    if (p.offsetMinutes) return DateTime::FromTicksWithOffset(ticks, *p.offsetMinutes);
    return DateTime::FromTicks(ticks, DateTimeKind::Unspecified);
}

// "HH:mm[:ss[.f...]]"
bool ParseTime(Cursor& c, Parts& p) {
    // The hour may have one digit, but minutes and seconds need two: "9:05" is read, "9:5" is not.
    if (!c.Digits(1, 2, p.hour) || !c.Accept(':') || !c.Digits(2, 2, p.minute)) return false;
    if (c.Accept(':')) {
        if (!c.Digits(2, 2, p.second)) return false;
        // Once a '.' or ',' is taken, at least one digit must follow, so "10:20:30." fails.
        if (c.Accept('.') || c.Accept(',')) return c.Fraction(p.fraction);
    }
    return true;
}

// "Z", "+hh:mm", "+hhmm" or "+hh".
bool ParseZone(Cursor& c, Parts& p) {
    if (c.Accept('Z') || c.Accept('z')) {
        p.utc = true;
        return true;
    }
    char sign = c.Peek();
    if (sign != '+' && sign != '-') return false;
    c.pos++;
    // Minutes stay 0 for the "+hh" form. Without a colon, a digit right after the hours starts the
    // two-digit minutes.
    int hours = 0, minutes = 0;
    if (!c.Digits(2, 2, hours)) return false;
    if (c.Accept(':')) {
        if (!c.Digits(2, 2, minutes)) return false;
    } else if (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
        if (!c.Digits(2, 2, minutes)) return false;
    }
    // The total is limited to 14 hours either way: "+14:00" is 840 minutes and passes, "+14:30" is
    // 870 and fails.
    if (hours > 14 || minutes > 59 || hours * 60 + minutes > 14 * 60) return false;
    // The sign applies to the combined minutes, so "-05:30" gives -330 and not -270.
    p.offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

// Must run after ParseTime, because it rewrites the hour read there. The marker is optional: at
// the end of the text the hour stays on the 24-hour clock.
bool ParseMeridiem(Cursor& c, Parts& p) {
    c.SkipSpaces();
    if (c.AtEnd()) return true;
    std::string_view rest = c.text.substr(c.pos, 2);
    bool am = rest == "AM" || rest == "am";
    bool pm = rest == "PM" || rest == "pm";
    if (!am && !pm) return false;
    if (p.hour < 1 || p.hour > 12) return false;
    // 12 % 12 is 0, so 12 AM becomes 0 and 12 PM becomes 12, while 3 PM becomes 15.
    p.hour = p.hour % 12 + (pm ? 12 : 0);
    c.pos += 2;
    return true;
}

std::optional<DateTime> ParseSlashed(std::string_view text) {
    Cursor c{text};
    Parts p;
    c.SkipSpaces();
    int first = 0, second = 0, third = 0;
    size_t start = c.pos;
    if (!c.Digits(1, 4, first)) return std::nullopt;
    // The length of the first number picks the layout: "2024/5/1" is year, month, day, and
    // "5/1/2024" is month, day, year.
    bool yearFirst = c.pos - start == 4;
    if (!c.Accept('/') || !c.Digits(1, 2, second) || !c.Accept('/')) return std::nullopt;
    // With the month first, the year needs exactly four digits, so "5/1/24" is refused and no
    // century is guessed.
    if (!c.Digits(yearFirst ? 1 : 4, yearFirst ? 2 : 4, third)) return std::nullopt;
    if (yearFirst) {
        p.year = first, p.month = second, p.day = third;
    } else {
        p.month = first, p.day = second, p.year = third;
    }
    c.SkipSpaces();
    if (!c.AtEnd()) {
        if (!ParseTime(c, p) || !ParseMeridiem(c, p)) return std::nullopt;
        c.SkipSpaces();
    }
    if (!c.AtEnd() && !ParseZone(c, p)) return std::nullopt;
    c.SkipSpaces();
    if (!c.AtEnd()) return std::nullopt;
    return Build(p);
}

}  // namespace

std::string DateTime::ToIsoString() const {
    // FormatCustom removes the '.' when the fraction is zero, so a whole second ends in ":30Z".
    // The standard 'o' pattern uses 'f' and shows all seven digits.
    return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK");
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    Cursor c{text};
    Parts p;
    if (!c.Digits(4, 4, p.year) || !c.Accept('-') || !c.Digits(2, 2, p.month) || !c.Accept('-') ||
        !c.Digits(2, 2, p.day)) {
        return std::nullopt;
    }
    // The separator commits the text to a time: "2024-05-01T" fails. A zone may follow the date
    // directly, as in "2024-05-01Z".
    if (c.Accept('T') || c.Accept(' ')) {
        if (!ParseTime(c, p)) return std::nullopt;
    }
    if (!c.AtEnd() && !ParseZone(c, p)) return std::nullopt;
    if (!c.AtEnd()) return std::nullopt;
    return Build(p);
}

std::string DateTime::ToString() const {
    return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    // An empty pattern takes the default text; passed to FormatCustom it would have no fields to
    // write.
    if (format.empty()) return ToString();
    if (format.size() == 1) {
        std::string_view pattern = ExpandStandard(format[0]);
        if (pattern.empty()) {
            Log::Warningf("DateTime: unknown standard pattern \"{}\"; using the default text", format);
            return ToString();
        }
        // RFC 1123 text shows a Local value in UTC; every other kind is shown as it is.
        if ((format[0] == 'r' || format[0] == 'R') && kind == DateTimeKind::Local) {
            // The pattern ends in a literal GMT, so the fields must be in UTC, and the date can
            // move with them: Local 2024-05-01 02:00 at +08:00 becomes "Tue, 30 Apr 2024 18:00:00
            // GMT".
            return FormatCustom(ToUniversalTime(), pattern);
        }
        return FormatCustom(*this, pattern);
    }
    return FormatCustom(*this, format);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // ParseIso accepts no surrounding spaces, so they are removed here first.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // No text fits both forms, since ISO needs '-' after the year and the other needs '/'. Each
    // parser starts its own cursor, so a failed first attempt leaves nothing behind.
    if (auto iso = ParseIso(text)) return iso;
    return ParseSlashed(text);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    if (format.size() == 1) {
        std::string_view pattern = ExpandStandard(format[0]);
        if (pattern.empty()) return std::nullopt;
        format = pattern;
    }
    Cursor c{text};
    Parts p;
    // Unset means a 24-hour hour; set means the hour is on the 12-hour clock, with true for PM.
    std::optional<bool> pm;
    auto literal = [&](std::string_view expected) {
        // Near the end of the text substr returns fewer characters, so the comparison fails
        // without reading past the end.
        if (c.text.substr(c.pos, expected.size()) != expected) return false;
        c.pos += expected.size();
        return true;
    };
    auto field = [&](char ch, size_t run) -> size_t {
        int width = static_cast<int>(run);
        bool ok = true;
        switch (ch) {
            case 'y':
                if (run <= 2) {
                    int value = 0;
                    ok = c.Digits(run == 1 ? 1 : 2, 2, value);
                    // Two-digit years fall in 1930..2029, like the invariant calendar.
                    p.year = value < 30 ? 2000 + value : 1900 + value;
                } else {
                    // "yyy" takes three or four digits, "yyyy" exactly four and "yyyyy" exactly
                    // five.
                    ok = run <= 5 && c.Digits(width, std::max(width, 4), p.year);
                }
                break;
            case 'M':
                // Runs of three or more stand for names, which are not read here, so standard
                // patterns with month or day names, such as 'D' and 'r', cannot match.
                ok = run <= 2 && c.Digits(width, 2, p.month);
                break;
            case 'd':
                ok = run <= 2 && c.Digits(width, 2, p.day);
                break;
            case 'H':
                ok = c.Digits(std::min(width, 2), 2, p.hour);
                break;
            case 'h':
                ok = c.Digits(std::min(width, 2), 2, p.hour);
                // An 'h' without a marker counts as AM, so "12" becomes hour 0. A marker already
                // read is kept, and a later one overwrites this, so 'h' and 't' may come in either
                // order.
                if (!pm) pm = false;
                break;
            case 'm':
                ok = c.Digits(std::min(width, 2), 2, p.minute);
                break;
            case 's':
                ok = c.Digits(std::min(width, 2), 2, p.second);
                break;
            case 'f':
            case 'F': {
                int count = 0;
                int64_t fraction = 0;
                while (count < width && count < 7 && std::isdigit(static_cast<unsigned char>(c.Peek()))) {
                    fraction = fraction * 10 + (c.Peek() - '0');
                    c.pos++;
                    count++;
                }
                // 'f' needs one digit for each letter, while 'F' accepts fewer or none. The loop
                // below scales either to ticks: "123" becomes 1,230,000.
                ok = ch == 'F' || count == width;
                for (int k = count; k < 7; k++)
                    fraction *= 10;
                p.fraction = fraction;
                break;
            }
            case 't': {
                std::string_view rest = c.text.substr(c.pos, run == 1 ? 1 : 2);
                if (rest == "AM" || rest == "A") {
                    pm = false;
                } else if (rest == "PM" || rest == "P") {
                    pm = true;
                } else {
                    ok = false;
                }
                // Advances by what was actually taken, which can be less than the run when the
                // text ends early.
                c.pos += rest.size();
                break;
            }
            case 'z':
            case 'K':
                // K may match nothing, but only at the end of the text, which leaves the value
                // Unspecified. 'z' needs a zone, and the run length does not restrict which form
                // ParseZone accepts.
                ok = c.AtEnd() ? ch == 'K' : ParseZone(c, p);
                break;
            default:
                return pattern::kNotAField;
        }
        return ok ? run : pattern::kFailed;
    };
    if (!pattern::Walk(format, field, literal)) return std::nullopt;
    if (!c.AtEnd()) return std::nullopt;
    // Done after the walk because the marker may come before the hour in the pattern. An hour of 0
    // or above 12 is refused, so "15 PM" fails even with 'H'.
    if (pm) {
        if (p.hour < 1 || p.hour > 12) return std::nullopt;
        p.hour = p.hour % 12 + (*pm ? 12 : 0);
    }
    return Build(p);
}

}  // namespace engine
