/*
 * Writes colours as text and converts between RGB and hue, saturation and value. Both conversions
 * treat hue as a fraction of a full turn cut into six sectors, with red at 0, green at 1/3 and
 * blue at 2/3. Alpha takes no part: RGBToHSV ignores it and HSVToRGB returns 1, so a round trip
 * loses it.
 */
#include "engine/core/math/Color.h"

#include <cmath>

namespace engine {

std::string Color::ToString() const {
    return ToString(3);
}

std::string Color::ToString(int decimals) const {
    return "RGBA(" + detail::FormatFixed(r, decimals) + ", " + detail::FormatFixed(g, decimals) + ", " +
           detail::FormatFixed(b, decimals) + ", " + detail::FormatFixed(a, decimals) + ")";
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result(v, v, v, 1.0f);
    if (s != 0.0f && v != 0.0f) {
        float h6 = h * 6.0f;
        // Floor, not truncation, keeps f within 0..1 for negative hues as well.
        float sector = std::floor(h6);
        float f = h6 - sector;
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        int index = static_cast<int>(std::fmod(sector, 6.0f));
        // fmod keeps the sign, so negative hues wrap here: h = -0.25 gives sector -2 and index 4,
        // the same as h = 0.75.
        if (index < 0) index += 6;
        switch (index) {
            case 0:
                result = {v, t, p};
                break;
            case 1:
                result = {q, v, p};
                break;
            case 2:
                result = {p, v, t};
                break;
            case 3:
                result = {p, q, v};
                break;
            case 4:
                result = {t, p, v};
                break;
            default:
                result = {v, p, q};
                break;
        }
    } else if (v == 0.0f) {
        result = black;
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float max = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; leaving here also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Strict tests settle ties: in magenta red equals blue, so the last branch gives -1, which
    // becomes -1/6 and then 5/6 below.
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        h = 4.0f + (rgb.r - rgb.g) / delta;
    } else if (rgb.g > rgb.r) {
        h = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        h = (rgb.g - rgb.b) / delta;
    }
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
}

}  // namespace engine
