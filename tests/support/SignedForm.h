#pragma once
// A backend request's form as the game's client signs it: the fields sorted by name, then "Sign" over
// them (a login's empty UID is sent but not signed).
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/RequestSignature.h"

namespace test {

inline std::vector<std::pair<std::string, std::string>> SignedForm(
    std::string_view endpoint, std::vector<std::pair<std::string, std::string>> form, std::string_view key) {
    std::sort(form.begin(), form.end());
    SignedFields fields;
    for (const auto& field : form)
        if (endpoint != "gateway/login" || field.first != "UID" || !field.second.empty())
            fields.push_back(field);
    form.emplace_back("Sign", RequestSignature(fields, key));
    return form;
}

}  // namespace test
