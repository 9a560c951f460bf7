/*
 * Keeps the in-process backend's address in one function-local static, which the getter returns by
 * reference and the publisher overwrites in place.
 */
#include "protocol/BackendAddress.h"

#include <utility>

#include "engine/res/Settings.h"

namespace {

std::string& Published() {
    static std::string url;
    return url;
}

}  // namespace

bool BackendAddress::IsEmbedded() {
    return engine::Settings::GetString(Setting, Embedded) == Embedded;
}

const std::string& BackendAddress::EmbeddedBaseUrl() {
    return Published();
}

void BackendAddress::PublishEmbedded(std::string baseUrl) {
    Published() = std::move(baseUrl);
}
