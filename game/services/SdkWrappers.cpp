/*
 * Creates one object per wrapper and returns pointers to the components, which stay attached to
 * those objects.
 */
#include "services/SdkWrappers.h"

#include "engine/core/GameObject.h"
#include "services/AnalyticsSDK.h"
#include "services/AttributionMgr.h"

SdkWrappers CreateSdkWrappers() {
    SdkWrappers wrappers;
    wrappers.analytics = engine::GameObject::Create("AnalyticsSDK")->AddComponent<AnalyticsSDK>();
    // Read before the new component is added, so the answer describes an earlier start. The
    // component is added either way; just the returned pointer is withheld.
    const bool attributionStarted = AttributionMgr::isInit();
    auto* attribution = engine::GameObject::Create("AttributionMgr")->AddComponent<AttributionMgr>();
    if (!attributionStarted) wrappers.attribution = attribution;
    return wrappers;
}
