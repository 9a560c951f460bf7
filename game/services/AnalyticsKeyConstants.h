#pragma once
// The ids of the gameplay analytics events ("n_" ids).
#include <string_view>

struct AnalyticsKeyConstants {
    static constexpr std::string_view LOGIN = "n_login";
};
