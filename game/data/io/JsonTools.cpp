/*
 * Cuts a record out of its wrapper by text search alone, without parsing; the result becomes JSON
 * only when the caller decodes it.
 */
#include "data/io/JsonTools.h"

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/text/Format.h"

std::optional<std::string> JsonTools::UnwrapResource(const std::string& resourcePath) {
    auto asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!asset) {
        engine::Log::Info(engine::text::Format("{0}资源不存在", resourcePath));
        return std::nullopt;
    }
    auto inner = Unwrap(asset->text());
    if (!inner) engine::Log::Errorf("JsonTools: {} is not a wrapped JSON object", resourcePath);
    return inner;
}

std::optional<std::string> JsonTools::Unwrap(std::string_view text) {
    size_t comma = text.find(',');
    size_t brace = text.rfind('}');
    if (comma == std::string_view::npos || brace == std::string_view::npos || brace <= comma)
        return std::nullopt;
    // For {"d":{"id":1,"x":2}} the first comma follows 1 and the last brace is the outer one,
    // giving {"x":2}: the record keeps its own closing brace.
    std::string inner = "{";
    inner.append(text.substr(comma + 1, brace - comma - 1));
    return inner;
}
