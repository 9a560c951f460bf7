#pragma once
// The analytics and attribution wrappers on their own objects in the active scene (both keep their
// objects across scene loads). The keys come from the settings.
class AnalyticsSDK;
class AttributionMgr;

struct SdkWrappers {
    AnalyticsSDK* analytics = nullptr;
    // Null when the attribution SDK was already started in this run.
    AttributionMgr* attribution = nullptr;
};

SdkWrappers CreateSdkWrappers();
