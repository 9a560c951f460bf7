#pragma once
// Reads a configuration table shipped as a text resource holding one JSON value (usually an array of
// rows). A missing resource or text that does not convert is logged and gives nullopt.
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"

template <typename T>
std::optional<T> ReadResourceJson(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    auto result = engine::TryFromJson<T>(asset->text());
    if (!result.value)
        engine::Log::Errorf("Table {} does not convert: {}", path,
                            result.error.empty() ? "empty text" : engine::JsonExcerpt(result.error, 300));
    return std::move(result.value);
}
