#pragma once
// UTF-8 <-> code points for text editing and measuring; a malformed byte stands for itself.
#include <string>
#include <string_view>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
