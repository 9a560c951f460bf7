/*
 * Shows the star result of a treasure stage and decides who offers the quit and restart choices.
 * With stars, new chests and a popup spawner, the chest popup opens and its two buttons are passed
 * on to this report's actions; otherwise the report switches on its own buttons.
 */
#include "map/popups/PWTreasureReport.h"

#include <memory>

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "map/popups/MapUIMgr.h"
#include "map/templates/MapTemplatePaths.h"
#include "stages/config/TreasureReport.h"

void PWTreasureReport::Init(std::any arg, std::vector<CallBack> callBacks) {
    PopupWindow::Init(arg, std::move(callBacks));
    if (playagain_text) playagain_text->SetText(LocalText("Restart"));
    if (close_text) close_text->SetText(LocalText("Quit"));
    if (loseTitle_text) loseTitle_text->SetText(LocalText("lose"));
    const auto* info = std::any_cast<TreasureReportInfo>(&_args);
    if (!info) {
        engine::Log::Error("PWTreasureReport: the argument is no treasure report");
        return;
    }
    if (anim) anim->SetInteger("Star", info->star);
    MapUIMgr* popups = MapUIMgr::Instance();
    if (info->star > 0 && !info->treasures.empty() && popups) {
        // Filled after the popup is made; the actions share the cell because they are built before
        // it has a value.
        auto box = std::make_shared<engine::Ref<PopupWindow>>();
        engine::Ref<PWTreasureReport> self = this;
        auto then = [self, box](size_t index) {
            // The index is kept, so 0 and 1 in the chest popup mean the same as here. The report's
            // action runs first and may destroy things, so the box is tested again before it is
            // closed.
            if (self && index < self->_callBacks.size() && self->_callBacks[index]) self->_callBacks[index]();
            if (*box) (*box)->CloseWindow();
        };
        *box = popups->PopupWindowGlobal(MapTemplatePaths::Box, *info,
                                         {[then] { then(0); }, [then] { then(1); }});
        return;
    }
    if (btnContainer) btnContainer->SetActive(true);
}
