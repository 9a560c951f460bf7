/*
 * Keeps the one installed glyph source in a function-local static, so it exists before whichever
 * caller comes first.
 */
#include "engine/ui/graphics/GlyphSource.h"

namespace engine::ui {
namespace {
std::shared_ptr<GlyphSource>& Installed() {
    static std::shared_ptr<GlyphSource> source;
    return source;
}
}  // namespace

GlyphSource* CurrentGlyphSource() {
    return Installed().get();
}

void SetGlyphSource(std::shared_ptr<GlyphSource> source) {
    Installed() = std::move(source);
}

}  // namespace engine::ui
