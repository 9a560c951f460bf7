#pragma once
// The resources of the pocket events.
namespace PocketEventPaths {

// + the template name of an event.
inline constexpr const char* kEffectFolder = "Prefabs/pocketEffect/";
// + the template name of an event, or a pocket's picture.
inline constexpr const char* kPictureFolder = "Textures/BagEvent/";
inline constexpr const char* kPredictionTemplate = "Prefabs/BagEvent/Prodiction2D";
inline constexpr const char* kLineTemplate = "Prefabs/Common/UILine";
inline constexpr const char* kInfoWindow = "Prefabs/UI/BagRwardInfoWindow";

}  // namespace PocketEventPaths
