/*
 * Fills in the country picture of the overview window and handles its two buttons; the cue button
 * opens another window through UIMgr without hiding this one.
 */
#include "map/popups/OverviewWindow.h"

#include <string>

#include "map/MapTools.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIMgr.h"

void OverviewWindow::SetCountry(const Country& country) {
    // The country's ID is the file name: ID 3 loads kCountryIconFolder followed by "3".
    if (img_country)
        img_country->SetSprite(LoadSpriteIfPresent(kCountryIconFolder + std::to_string(country.ID)));
}

void OverviewWindow::OnBtn_Close() {
    MapTools::ClickSound();
    Hide(true, kFadeTime);
}

void OverviewWindow::OnBtn_Cue() {
    MapTools::ClickSound();
    if (cupShow) cupShow->SetActive(false);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->cueTableWindow) ui->cueTableWindow->Show(true, kFadeTime);
}
