#pragma once
// The account id is the account's only credential, so log lines show it masked; logged replies also
// hide the personal details of exchange orders.
#include <string>
#include <string_view>

// "****" followed by the last 4 characters (not bytes: a UTF-8 sequence is never split); ids of 4
// characters or fewer are hidden whole.
std::string MaskAccountId(std::string_view id);

// A reply text for the log: account ids masked and phone numbers, names and addresses replaced by
// "***", also inside a "Data" member that carries JSON as text. A text that is not JSON is replaced
// by its length.
std::string MaskReplyForLog(std::string_view text);
