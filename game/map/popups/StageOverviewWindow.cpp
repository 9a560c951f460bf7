/*
 * Builds the country rows each time the window is enabled and destroys them when it is disabled,
 * so the list is read afresh from LocalData_Map on every showing.
 */
#include "map/popups/StageOverviewWindow.h"

#include "core/TransFormExtension.h"
#include "map/MapTools.h"
#include "map/config/LocalData_Map.h"

void StageOverviewWindow::OnEnable() {
    if (!countryRowTemplate || !container) return;
    for (const auto& country : LocalData_Map::Instance().GetCountryList()) {
        engine::GameObject* row = engine::Instantiate(countryRowTemplate.Get(), container.Get());
        row->SetActive(true);
        if (auto* slot = row->GetComponent<CountrySlotBase>()) slot->Init(*country);
    }
}

void StageOverviewWindow::OnDisable() {
    // Clears the whole container, so anything else placed under it would go too.
    TransFormExtension::DestroyChildren(container.Get());
}

void StageOverviewWindow::Hide(bool, float fadeTime, std::function<void()> call) {
    // The caller's fade flag is dropped, but its callback is still passed on.
    WindowBase::Hide(false, fadeTime, std::move(call));
}

void StageOverviewWindow::OnBtn_Close() {
    MapTools::ClickSound();
    Hide();
}
