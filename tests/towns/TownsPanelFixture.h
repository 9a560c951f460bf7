#pragma once
// The town screens over the fixture towns of TownFixture.h: the towns' templates, the popup layers
// of the map, the towns panel placed on the canvas (UIMgr.TownsCtrl, inactive), the ad manager, and
// helpers to build slots and to find what is on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TownFixture.h"
#include "engine/ui/graphics/Text.h"
#include "map/popups/MapUIMgr.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/panel/BlockSlotCtrl.h"
#include "towns/panel/TownSlotCtrl.h"
#include "towns/panel/TownsCtrl.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownManagerService.h"
#include "towns/templates/TownTemplates.h"

namespace townstest {

class TownsPanelTest : public TownTest {
  protected:
    TownsPanelTest() {
        RegisterTownTemplates();
        auto* popups = shell.canvas->AddComponent<MapUIMgr>();
        popups->_popupContainer =
            ui::CreateStretchedUIObject("MapPopupContainer", shell.canvas->transform())->transform();
        popups->_globalPopupContainer =
            ui::CreateStretchedUIObject("GlobalPopupContainer", shell.canvas->transform())->transform();
        popups->_global2PopupContainer =
            ui::CreateStretchedUIObject("Global2PopupContainer", shell.canvas->transform())->transform();
        PlaceTownScreens(shell);
        TownFactory::Init();
        StartAds();
    }

    TownsCtrl* Panel() const { return TownsCtrl::Current(); }
    void Open() {
        Panel()->gameObject()->SetActive(true);
        Frame();
    }
    void Close() {
        Panel()->gameObject()->SetActive(false);
        Frame();
    }

    // A town unlocked (its starting block is not built) and blocks built into its slots.
    static void Unlock(const std::string& townID) { TownDAL().AddTownData(townID); }
    static void Build(const std::string& townID, int slotPos, const std::string& blockID) {
        SetGold(Gold() + 10000);
        ASSERT_TRUE(TownManagerService().BuildBlock(townID, slotPos, blockID));
    }

    // The slot view of a town's position (after the panel has been built).
    BlockSlotCtrl* SlotView(const std::string& townID, int slotPos) const {
        for (const auto& town : Panel()->townList)
            if (town && town->_townVO.townID == townID && slotPos < static_cast<int>(town->list.size()))
                return town->list[slotPos].Get();
        return nullptr;
    }

    template <typename T>
    std::vector<T*> Popups() const {
        return MapUIMgr::Instance()->_globalPopupContainer->gameObject()->GetComponentsInChildren<T>();
    }
};

}  // namespace townstest
