#pragma once
// The shop's, the collection's and the growth templates, built in code under the paths of
// ShopTemplatePaths.
struct UIShell;

void RegisterShopTemplates();
// Puts the quick shop, the collection and the growth window under the canvas (hidden, below the
// window container) and into UIMgr's ShopWindow, cueTableWindow and CultivateWindow.
void PlaceShopWindows(const UIShell& shell);
