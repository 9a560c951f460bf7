#pragma once
// The map's templates built in code, and the node map screen placed into the main scene.
#include <string>

#include "engine/core/math/Color.h"

struct UIShell;
namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

// Every template of the map: pages, node views, popups, reward views, crossings, overview windows.
void RegisterMapTemplates();
void RegisterNodeTemplates();
void RegisterPopupTemplates();
// The challenge buildings' views, gamble popup, level-up and show windows and their effects.
void RegisterBuildingTemplates();

// The node map screen under the canvas (bottom-most, below every window), the popup containers of
// MapUIMgr and the overview windows; sets UIMgr.MapContainer and UIMgr.overviewWindow.
void PlaceMapScreen(const UIShell& shell);

// The entrance column at the node map's right edge (null before the map screen is placed).
engine::Transform* MapRightEntrances(const UIShell& shell);
// The shorter column at the left edge, below the boss button (room for three entrances).
engine::Transform* MapLeftEntrances(const UIShell& shell);

// A round entrance button in one of those columns, its caption below it and a hidden red mark "RedPoint" at
// its upper right; the caller binds its click.
engine::ui::Button* AddMapEntrance(engine::Transform* column, const std::string& name,
                                   const std::string& caption, const engine::Color& color);
