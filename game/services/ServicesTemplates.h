#pragma once
// The object templates of the services, built in code under their resource paths.
//
// The no-network panel: a full-screen backdrop that takes every tap, with children "Message" (its
// "Text") and "btnRestartGame" (the button, with its label "Text"); NoWifi on the root.
#include <string_view>

namespace ServicesTemplatePaths {
inline constexpr std::string_view NoWifiPanel = "Prefabs/UI/NoWifiPanel";
}

void RegisterServicesTemplates();
