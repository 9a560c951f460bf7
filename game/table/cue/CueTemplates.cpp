// The cue models "Prefabs/Cue/<id>" (one per row of the cue table), the guide lines
// ("Prefabs/Line/AimLine", "TargetLine", "TangentLine") and the power slider "Prefabs/UI/PowerSlotCtl".
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "table/ReflectionAnchors.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueTemplates.h"

#include <iterator>
#include "table/cue/PowerSlotCtl.h"
#include "table/lines/LineCtl.h"
#include "table/lines/LineLooks.h"
#include "table/lines/MainBallLineCtl.h"
#include "table/lines/TargetBallineCtl.h"
#include "table/templates/TableLook.h"
#include "ui/CueAndTableArt.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Every row of the cue table ("Json/L_Cue") has its model.
constexpr int kCueCount = 16;

// A cue lying along +z from its tip at z = 0, 14 long: chalked tip, ivory ferrule, maple shaft, a
// butt in the cue's own colour with a dark wrap and cap.
GameObject* BuildCue(int id) {
    using namespace TableLook;
    GameObject* root = GameObject::Create("Cue_" + std::to_string(id));
    // At rest the tip stands 1 behind the cue ball's centre; the slider pulls it further back.
    root->transform()->SetLocalPosition(CueCtl::kRestPosition);
    // The pieces below become children of this transform, so moving or turning the root carries
    // the whole cue with it, and their z positions count from the tip.
    Transform* t = root->transform();
    // One section of the cue: it runs from z = from to z = to, with radius r0 at its tip side and
    // r1 at its butt side.
    struct Piece {
        const char* name;
        float from, to, r0, r1;
        Color color;
        float gloss;
    };
    const Color butt = CueAndTableArt::CueButtColor(id);
    // The sections lie end to end: a section's from equals the to of the one before, so moving a
    // joint means changing both rows. The radii match at the joints too, except where the wrap
    // starts at 0.205 against the butt's 0.2, which leaves a small raised edge.
    const Piece pieces[] = {
        {"Tip", 0.0f, 0.06f, 0.105f, 0.11f, Hex(0x2F6FD6), 0.1f},
        {"Ferrule", 0.06f, 0.3f, 0.11f, 0.115f, Hex(0xF2EFE6), 0.6f},
        {"Shaft", 0.3f, 8.0f, 0.115f, 0.17f, Hex(0xE3C58F), 0.5f},
        {"Butt", 8.0f, 10.0f, 0.17f, 0.2f, butt, 0.7f},
        {"Wrap", 10.0f, 12.5f, 0.205f, 0.235f, Hex(0x1E1E1E), 0.2f},
        {"ButtEnd", 12.5f, 13.85f, 0.235f, 0.26f, butt, 0.7f},
        {"Cap", 13.85f, 14.0f, 0.26f, 0.24f, Hex(0x111111), 0.4f},
    };
    auto* reflection = root->AddComponent<AddReflectionCue>();
    for (const Piece& p : pieces) {
        // The mesh is as long as the section and is placed at its start: the shaft, from 0.3 to 8,
        // is a cylinder 7.7 long at z = 0.3.
        GameObject* part = MeshPart(p.name, t, TaperedCylinder(p.r0, p.r1, p.to - p.from), {0, 0, p.from},
                                    Flat(std::string("Cue") + p.name, p.color, p.gloss));
        // The reflection component works from this list, so a section added to the cue outside
        // this loop has to be put in it as well.
        reflection->meshList.emplace_back(part->GetComponent<engine::MeshRenderer>());
    }
    return root;
}

// Gives go a line renderer that shows nothing until a controller sets its points. The points are
// in world space, so moving the object does not move the line. Both ends have the same width; a
// fade comes from the two colours, such as alpha 1 to alpha 0 on the aim line.
engine::LineRenderer* Line(GameObject* go, float width, const Color& start, const Color& end,
                           const std::string& material) {
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->startWidth = width;
    line->endWidth = width;
    line->startColor = start;
    line->endColor = end;
    line->useWorldSpace = true;
    line->SetPositionCount(0);
    line->SetSharedMaterial(TableLook::Flat(material, Color::white, 0));
    return line;
}

// Must run after Line, because it takes the material that Line has set on the renderer.
// LineMaterialCtl then scales the texture of that same material, and without a material its
// UpdateLine returns at once.
LineMaterialCtl* Tiled(GameObject* go, engine::LineRenderer* line) {
    auto* tiled = go->AddComponent<LineMaterialCtl>();
    tiled->line = line;
    tiled->material_line = line->sharedMaterial();
    return tiled;
}

GameObject* BuildAimLine() {
    GameObject* root = GameObject::Create("AimLine");
    auto* ctl = root->AddComponent<LineCtl>();
    // This flag makes LineCtl cast 100 units for a cushion, keep the reflected segment's length
    // independent of the distance to it, and recolour the line in EnableLine, DisableLine and
    // HideLine.
    ctl->mainBallLine = true;
    ctl->line = Line(root, 0.12f, Color(1, 1, 1, 1), Color(1, 1, 1, 0), "AimLine");
    Tiled(root, ctl->line.Get());

    GameObject* ghost =
        TableLook::Part("AimSphere", root->transform(), engine::PrimitiveType::Sphere, Vector3::zero,
                        Vector3::one, TableLook::Flat("GhostBall", Color(1, 1, 1, 0.35f), 0.2f));
    // The same property and value that LineCtl::EnableLine sets through SetGhostTint, so the ghost
    // ball starts in its enabled look.
    ghost->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetColor("_TintColor",
                                                                            Color(1, 1, 1, 0.5f));
    // The ring is a child of the ghost ball, so it follows when LineCtl::SetPoints moves the ball
    // to the aim point.
    GameObject* ring =
        TableLook::Part("Ring", ghost->transform(), engine::PrimitiveType::Cylinder, {0, -0.45f, 0},
                        {1.3f, 0.005f, 1.3f}, TableLook::Flat("PocketHint", Color(1, 1, 1, 0.5f), 0));
    auto* sphere = ghost->AddComponent<AimSphere>();
    sphere->mr = ghost->GetComponent<engine::MeshRenderer>();
    sphere->child = ring;
    ctl->aimSphere = ghost;

    // Line adds a renderer to the object it is given, so the reflected segment gets a child object
    // of its own. It still disappears with the root when LineCtl::Clear deactivates that.
    GameObject* reflex = TableLook::Point("ReflexLine", root->transform(), Vector3::zero);
    ctl->reflexLine = Line(reflex, 0.08f, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0), "AimReflexLine");
    Tiled(reflex, ctl->reflexLine.Get());
    // LineCtl::SetPoints activates the object again when there is a line to show.
    root->SetActive(false);
    return root;
}

// Built like the aim line, with a main line and a reflected one on a child object, but with its
// own controller and no ghost ball.
GameObject* BuildTargetLine() {
    GameObject* root = GameObject::Create("TargetLine");
    auto* ctl = root->AddComponent<TargetBallineCtl>();
    ctl->line = Line(root, 0.1f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0), "TargetLine");
    Tiled(root, ctl->line.Get());
    GameObject* reflex = TableLook::Point("ReflexLine", root->transform(), Vector3::zero);
    ctl->reflexLine = Line(reflex, 0.08f, Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0), "TargetReflexLine");
    Tiled(reflex, ctl->reflexLine.Get());
    root->SetActive(false);
    return root;
}

GameObject* BuildTangentLine() {
    GameObject* root = GameObject::Create("TangentLine");
    auto* ctl = root->AddComponent<MainBallLineCtl>();
    ctl->lineRenderer =
        Line(root, 0.06f, Color(0.35f, 1, 0.98f, 0.8f), Color(0.35f, 1, 0.98f, 0), "TangentLine");
    // Only the renderer is switched off and the object stays active: MainBallLineCtl shows and
    // hides the line through the renderer's enabled flag, so an inactive object would stay hidden
    // after Recompute.
    ctl->lineRenderer->SetEnabled(false);
    return root;
}

// A vertical slider 180 x 1000 on the reference canvas: value text above, the cue picture inside,
// a pulsing light and a moving arrow beside it.
GameObject* BuildPowerSlot() {
    using namespace engine::ui;
    GameObject* root = CreateUIObject("PowerSlotCtl", nullptr, {180, 1000});
    root->AddComponent<Image>()->SetColor(TableLook::Hex(0x14213D, 0.9f));
    GameObject* fillArea = CreateStretchedUIObject("Fill Area", root->transform());
    GameObject* fill = CreateStretchedUIObject("Fill", fillArea->transform());
    auto* fillImage = fill->AddComponent<Image>();
    GameObject* handleArea = CreateStretchedUIObject("Handle Slide Area", root->transform());
    GameObject* handle = CreateUIObject("Handle", handleArea->transform(), {200, 60});
    handle->AddComponent<Image>()->SetColor(TableLook::Hex(0xF7B32B));
    // The cue stands up the slider, its tip at the top.
    CueArt* cueArt = CueAndTableArt::MakeCueArt(root->transform(), {900, 110}, {});
    cueArt->gameObject()->SetName("Cue");
    // The picture is made lying down, 900 x 110; the quarter turn makes it 900 tall and 110 wide,
    // which fits the 180 x 1000 slider.
    cueArt->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* valueBox = CreateUIObject("PowValue", root->transform(), {240, 80}, {0, 560});
    // The same text that PowerSlotCtl::ValueText gives for 0, since the slider starts there and
    // OnSliderChange writes the label only on a change.
    auto* value = AddLabel(valueBox, "0<size=20>%</size>", 48);

    GameObject* light = CreateUIObject("RedLight", root->transform(), {220, 1040});
    // At 220 x 1040 the light covers the whole slider, so it must let pointer events through or it
    // would catch the presses meant for the slider. The group is added before PowerSlotRedLight,
    // whose Awake looks it up.
    light->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* glow = light->AddComponent<Image>();
    glow->SetColor(TableLook::Hex(0xE63946, 0.35f));
    glow->raycastTarget = false;
    light->AddComponent<PowerSlotRedLight>();
    GameObject* arrow = CreateUIObject("Arrow", root->transform(), {60, 60}, {-140, 0});
    auto* arrowImage = arrow->AddComponent<Image>();
    arrowImage->SetColor(TableLook::Hex(0x5AFFF9));
    arrowImage->raycastTarget = false;
    arrow->AddComponent<PowerArrowMove>();

    auto* slider = root->AddComponent<Slider>();
    slider->SetDirection(Slider::Direction::BottomToTop);
    // The value is a percentage: PowerSlotCtl::FillColor multiplies it by 0.01 and kGuideMinimum
    // is a point on the same scale, so a different range would need changes in both.
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->fillRect = RectOf(fill);
    slider->handleRect = RectOf(handle);
    auto* power = root->AddComponent<PowerSlotCtl>();
    power->slider = slider;
    power->text_powValue = value;
    power->_fillColor = fillImage;
    // Both references are needed: UpdateUI_Cue does nothing without img_Cue, and ShowCue draws
    // through cueArt when that is set.
    power->img_Cue = cueArt->picture;
    power->cueArt = cueArt;
    slider->onValueChanged.AddPersistentListener(power, &PowerSlotCtl::OnSliderChange);
    // Comes after the fill and handle rectangles are assigned, so that they are laid out for the
    // starting value.
    slider->UpdateVisuals();
    return root;
}

}  // namespace

// Registers builders under their paths, with cue ids from 1 to 16. The cue builder captures id by
// value, because a reference to the loop variable would dangle once the loop has ended.
void RegisterCueTemplates() {
    for (int id = 1; id <= kCueCount; ++id)
        engine::Templates::Register(CueCtl::kCueFolder + std::to_string(id), [id] { return BuildCue(id); });
    engine::Templates::Register(CueTemplatePaths::AimLine, BuildAimLine);
    engine::Templates::Register(CueTemplatePaths::TargetLine, BuildTargetLine);
    engine::Templates::Register(CueTemplatePaths::TangentLine, BuildTangentLine);
    engine::Templates::Register(CueTemplatePaths::PowerSlot, BuildPowerSlot);
}
