/*
 * Sets the alpha hit threshold of the object's Image, if any.
 */
#include "core/PolygonUITest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"

void PolygonUITest::Start() {
    if (auto* image = GetComponent<engine::ui::Image>()) image->alphaHitTestMinimumThreshold = 0.1f;
}
