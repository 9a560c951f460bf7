#pragma once
// Small parsers for the texts of configuration cells and reward lists.
#include <optional>
#include <string_view>
#include <vector>

// The pieces between separators ("a,,b" -> "a", "", "b"); an empty text gives one empty piece.
std::vector<std::string_view> SplitText(std::string_view text, char separator);
// A whole 32-bit decimal number, blanks around it allowed; nullopt for anything else.
std::optional<int> ParseInt32(std::string_view text);
