/*
 * Finds the graphics of one canvas under a pointer and appends a result for each, top-most first.
 * Raycast numbers the drawn graphics of the whole root canvas tree, keeps those of its own canvas
 * that pass the hit tests, sorts them by that number and then works out a distance for each. The
 * canvas and its camera are looked up on every call, so a change to either counts at the next
 * raycast. Without a camera, the viewport, blocking and clip plane checks are skipped and the
 * distance stays 0.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/MaskableGraphic.h"

namespace engine::ui {
namespace {

struct Candidate {
    Graphic* graphic;
    int depth;
};

// Drawn graphics of the tree in drawing order (pre-order), numbered from `depth`.
void CollectDrawn(Transform* t, int& depth, std::vector<Candidate>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (auto* g : go->GetComponents<Graphic>()) {
        // Skipped graphics take no number, so depths count only what is drawn.
        if (!g->isActiveAndEnabled() || g->canvasRenderer().cull) continue;
        if (auto* m = dynamic_cast<MaskableGraphic*>(g); m && m->IsCulled()) continue;
        out.push_back({g, depth++});
    }
    // Children come after their parent's own graphics and so get higher numbers: a panel at 0 lies
    // under its label at 1.
    for (Transform* child : t->children())
        CollectDrawn(child, depth, out);
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    // Only an overlay canvas supplies its own order here; other render modes use the base
    // priority.
    if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->effectiveSortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

// The walk goes on to the top of the hierarchy, so the outermost enabled raycaster wins; with none
// above, the result is this one.
BaseRaycaster* GraphicRaycaster::rootRaycaster() {
    BaseRaycaster* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (auto* r : t->gameObject()->GetComponents<GraphicRaycaster>())
            if (r->isActiveAndEnabled()) root = r;
    return root;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    Camera* camera = eventCamera();
    Vector2 point = eventData.position;
    if (camera) {
        Vector3 viewport = camera->ScreenToViewportPoint({point.x, point.y, 0});
        if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;
    }
    Ray ray = RectTransformUtility::ScreenPointToRay(camera, point);

    // Infinity means that nothing blocks, as every finite distance is below it.
    float hitDistance = Mathf::Infinity;
    if (camera && (blockingObjects == BlockingObjects::ThreeD || blockingObjects == BlockingObjects::All)) {
        float maxDistance = camera->farClipPlane - camera->nearClipPlane;
        auto hits = PhysicsRaycaster::RaycastAll(ray, maxDistance, camera->cullingMask & blockingMask);
        // The hits come sorted, so the first is the nearest blocker.
        if (!hits.empty()) hitDistance = hits.front().distance;
    }

    int depth = 0;
    std::vector<Candidate> drawn;
    // Numbering starts at the root canvas so that depths compare across nested canvases: if two
    // graphics precede a nested canvas, its first one gets 2.
    CollectDrawn(c->rootCanvas()->transform(), depth, drawn);
    std::vector<Candidate> hit;
    for (const Candidate& candidate : drawn) {
        Graphic* g = candidate.graphic;
        // Graphics of other canvases in the tree are dropped only now, after they have taken their
        // numbers.
        if (!g->raycastTarget || g->canvas() != c) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), point, camera,
                                                                g->raycastPadding))
            continue;
        if (camera && camera->WorldToScreenPoint(g->transform()->position()).z > camera->farClipPlane)
            continue;
        if (!g->Raycast(point, camera)) continue;
        hit.push_back(candidate);
    }
    std::stable_sort(hit.begin(), hit.end(),
                     [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    for (const Candidate& candidate : hit) {
        Graphic* g = candidate.graphic;
        Transform* t = g->transform();
        Vector3 forward = t->rotation() * Vector3::forward;
        if (ignoreReversedGraphics) {
            Vector3 cameraForward = camera ? camera->transform()->forward() : Vector3::forward;
            // Dot is 1 for a graphic facing the camera squarely and -1 after a half turn about its
            // vertical axis. An edge-on graphic gives 0 and is rejected too.
            if (!(Vector3::Dot(cameraForward, forward) > 0)) continue;
        }
        float distance = 0;
        Vector3 worldPosition;
        if (camera) {
            float denominator = Vector3::Dot(forward, ray.direction());
            if (std::fabs(denominator) < 1e-8f) continue;
            // Intersects the ray with the graphic's plane. With the plane 10 units ahead and the
            // ray along forward, this is 10 / 1 = 10. A ray nearly parallel to the plane was
            // skipped above, which avoids dividing by about zero; a negative result lies behind
            // the ray's origin.
            distance = Vector3::Dot(forward, t->position() - ray.origin()) / denominator;
            if (distance < 0) continue;
            worldPosition = ray.GetPoint(distance);
        } else {
            RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), point, nullptr,
                                                                     worldPosition);
        }
        // A graphic at the same distance as the blocker counts as hidden.
        if (distance >= hitDistance) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = point;
        // Continues from the results already in the list, so the index is the position in the
        // combined list.
        r.index = static_cast<float>(results.size());
        r.depth = candidate.depth;
        r.sortingOrder = c->effectiveSortingOrder();
        r.worldPosition = worldPosition;
        r.worldNormal = -forward;
        results.push_back(r);
    }
}

}  // namespace engine::ui
