#pragma once
// A toast of exactly the text given (the shop's refusals and confirmations that are not keys of the
// language table), or a log line without a UI root.
#include <string>

namespace ShopTips {
void Show(const std::string& text);
}  // namespace ShopTips
