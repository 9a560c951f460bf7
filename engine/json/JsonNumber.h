#pragma once
// Number texts of the saved JSON format: the shortest text that reads back to the same value, with
// a decimal point always present (1.0, 0.3, 1E+20), switching to exponent form beyond 9 digits for
// float, 17 for double, or below 1E-04, so that saved files keep their existing texts.
#include <string>

namespace engine {

// Finite values only; non-finite values give "NaN", "Infinity" or "-Infinity" (the writer quotes them).
std::string FormatJsonFloat(float value);
std::string FormatJsonDouble(double value);

}  // namespace engine
