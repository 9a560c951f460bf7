/*
 * Shows a cue or a table as its picture file when there is one, and otherwise draws it from plain
 * coloured rectangles. Show can be called again on the same art: it clears the drawn parts, keeps
 * the picture object and decides anew. The parts are placed by fractions of the parent, so the
 * drawing scales with the art's size, and later parts cover earlier ones.
 */
#include "ui/CueAndTableArt.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

Color Hex(unsigned rgb) {
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Weighted brightness squeezed into 0.12 to 0.82: black becomes 0.12 and white 0.82, so locked art
// keeps its contrast without reaching either extreme.
Color Grey(const Color& c) {
    const float v = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 0.7f + 0.12f;
    return {v, v, v, c.a};
}

// Butt colours of the cues, by id (repeating).
constexpr std::array<unsigned, 8> kButts = {0x6B3E1E, 0x2B2522, 0x9B2226, 0x1D4E89,
                                            0x2D6A4F, 0x5B2A86, 0xD4AF37, 0xC0C4CC};
// Cloth colours of the tables, by id.
constexpr std::array<unsigned, 5> kCloths = {0x0E6B3A, 0x145DA0, 0x7A1F2B, 0x1C1C1C, 0x2A2D6B};

// Runs backwards because DestroyImmediate removes the child at once and shifts the later indices
// down. With a null keep, every child goes.
void ClearChildren(engine::Transform* t, const engine::Component* keep) {
    for (int i = t->childCount() - 1; i >= 0; --i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (keep && child == keep->gameObject()) continue;
        engine::DestroyImmediate(child);
    }
}

// A filled bar from x0 to x1 (fractions of the width, from the left), thickness h (of the height).
void Bar(engine::Transform* parent, const char* name, float x0, float x1, float h, const Color& color) {
    GameObject* go = ui::CreateUIObject(name, parent);
    // Centred on the height: h = 0.30 spans 0.35 to 0.65. The zero offsets leave the size to the
    // anchors alone.
    ui::RectOf(go)->SetAnchorsAndSize({x0, 0.5f - h / 2}, {x1, 0.5f + h / 2}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
}

// A rectangle between fractions of the parent (from the bottom left).
void Box(engine::Transform* parent, const char* name, Vector2 from, Vector2 to, const Color& color) {
    GameObject* go = ui::CreateUIObject(name, parent);
    ui::RectOf(go)->SetAnchorsAndSize(from, to, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
}

// The picture file at path, when there is one (a descriptor alone only sizes a sprite: the drawn art
// stands in for it).
bool ShowPicture(ui::Image* picture, const std::string& path) {
    if (!picture) return false;
    auto sprite = engine::Sprite::LoadIfPresent(path);
    const bool shown = sprite && sprite->HasPicture();
    // Also hides a picture left from an earlier id when the new one has none.
    picture->gameObject()->SetActive(shown);
    if (shown) picture->SetSprite(sprite);
    return shown;
}

template <typename T>
T* MakeArt(engine::Transform* parent, Vector2 size, Vector2 pos, const char* name) {
    GameObject* go = ui::CreateUIObject(name, parent, size, pos);
    auto* art = go->AddComponent<T>();
    GameObject* picture = ui::CreateStretchedUIObject("Picture", go->transform());
    art->picture = picture->AddComponent<ui::Image>();
    art->picture->raycastTarget = false;
    art->picture->SetPreserveAspect(true);
    // Stays hidden until Show finds a file; before that call the art is empty.
    picture->SetActive(false);
    return art;
}

}  // namespace

void CueArt::Show(int cueID, bool locked) {
    shown_ = cueID;
    locked_ = locked;
    engine::Transform* t = transform();
    ClearChildren(t, picture.Get());
    // Cue 3 looks for "Textures/Cue/3", or "Textures/Cue/3-1" when locked. If the locked picture
    // is missing, the grey drawing takes its place, not the unlocked picture.
    const std::string path = "Textures/Cue/" + std::to_string(cueID) + (locked ? "-1" : "");
    if (ShowPicture(picture.Get(), path) || cueID <= 0) return;
    auto tone = [locked](const Color& c) { return locked ? Grey(c) : c; };
    const Color butt = CueAndTableArt::CueButtColor(cueID);
    Bar(t, "Shaft", 0.30f, 0.97f, 0.16f, tone(Hex(0xE8C98F)));
    // Drawn over the shaft, which starts at 0.30 and so runs under the butt up to 0.42, leaving no
    // gap at the joint.
    Bar(t, "Butt", 0.02f, 0.42f, 0.30f, tone(butt));
    Bar(t, "Wrap", 0.42f, 0.50f, 0.22f, tone(Color::Lerp(butt, Color::white, 0.35f)));
    Bar(t, "Ferrule", 0.955f, 0.975f, 0.16f, tone(Color::white));
    Bar(t, "Tip", 0.975f, 0.995f, 0.14f, tone(Hex(0x3D7DD8)));
    // The higher cues carry a gold ring.
    if (cueID > 4) Bar(t, "Ring", 0.26f, 0.29f, 0.31f, tone(Hex(0xF7B32B)));
}

void TableArt::Show(int tableID) {
    shown_ = tableID;
    engine::Transform* t = transform();
    ClearChildren(t, picture.Get());
    if (ShowPicture(picture.Get(), "Textures/Table/" + std::to_string(tableID)) || tableID <= 0) return;
    // The colours repeat: table 6 gives index 5 % 5 = 0, the first cloth. The return above keeps
    // ids below 1 out, which would turn into huge indices in the conversion.
    const Color cloth = Hex(kCloths[static_cast<size_t>(tableID - 1) % kCloths.size()]);
    Box(t, "Rail", {0, 0}, {1, 1}, Hex(0x6B3E1E));
    Box(t, "Cushion", {0.05f, 0.08f}, {0.95f, 0.92f}, Color::Lerp(cloth, Color::black, 0.35f));
    Box(t, "Cloth", {0.08f, 0.13f}, {0.92f, 0.87f}, cloth);
    // Three columns by two rows give six pockets, centred on the corners and the middles of the
    // cushion's long sides. They come after the cloth so that they cut into it.
    const float px[] = {0.05f, 0.5f, 0.95f};
    for (float x : px) {
        for (float y : {0.08f, 0.92f}) {
            Box(t, "Pocket", {x - 0.035f, y - 0.06f}, {x + 0.035f, y + 0.06f}, Hex(0x080808));
        }
    }
    Box(t, "Spot", {0.72f, 0.47f}, {0.74f, 0.53f}, Color{1, 1, 1, 0.7f});
}

namespace CueAndTableArt {

Color CueButtColor(int cueID) {
    // Ids below 1 take the first colour, so this also works where no cue is set; cue 9 gives 8 % 8
    // = 0 and starts the list again.
    return Hex(kButts[static_cast<size_t>(std::max(cueID, 1) - 1) % kButts.size()]);
}

CueArt* MakeCueArt(engine::Transform* parent, Vector2 size, Vector2 pos) {
    return MakeArt<CueArt>(parent, size, pos, "CueArt");
}

TableArt* MakeTableArt(engine::Transform* parent, Vector2 size, Vector2 pos) {
    return MakeArt<TableArt>(parent, size, pos, "TableArt");
}

engine::GameObject* MakeCueModel(int cueID, engine::Transform* parent) {
    // The models come with the table; until a cue has one only its picture shows.
    const std::string path = "Prefabs/Cue/" + std::to_string(cueID);
    // Asked before loading, so a cue without a model is an ordinary null result that callers must
    // expect.
    if (!parent || !engine::Templates::IsRegistered(path)) return nullptr;
    auto model = engine::Resources::Load<engine::GameObject>(path);
    return model ? engine::Instantiate(model.get(), parent) : nullptr;
}

}  // namespace CueAndTableArt
