#pragma once
// The running game (ScriptedMatch, past every guide) with one guide kind opened again, and taps on the
// steps of the guide panel that is up.
#include <algorithm>

#include "data/UserDataMgr.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"
#include "support/ScriptedMatch.h"
#include "tutorial/GuideBase.h"
#include "tutorial/GuideTools.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace tutorialtest {

using engine::Vector2;

class GuideMatch : public test::ScriptedMatch {
  protected:
    // The kind not completed again (the fixture starts past every guide).
    static void Reopen(GuideType type) {
        GuideTools& guides = GuideTools::Instance();
        guides.GetUserGuideDataItem(type).isShow = false;
        GuideTools::SaveUserGuideData(guides.userGuideData);
    }
    template <typename G>
    static G* OpenGuide() {
        engine::Transform* container = UIMgr::Instance()->guideContainer.Get();
        return container->childCount() ? container->GetChild(0)->GetComponent<G>() : nullptr;
    }
    static bool Up(GuideBase* guide, int step) {
        return guide && guide->guideStepList[step] && guide->guideStepList[step]->gameObject()->activeSelf();
    }
    // The screen point of a step's centre, offset by a number of pixels.
    static Vector2 ScreenOf(GuideStepBase* step, Vector2 offset = {}) {
        const auto corners = dynamic_cast<engine::ui::RectTransform*>(step->transform())->GetWorldCorners();
        const auto centre = (corners[0] + corners[2]) / 2;
        return engine::RectTransformUtility::WorldToScreenPoint(ResMgr::Instance()->UICamera.Get(), centre) +
               offset;
    }
    void TapAt(Vector2 point) {
        engine::InputInjector::Tap(point);
        Frames(2);
    }
    static bool Recorded(GuideStep step) {
        const auto& set = UserDataMgr::PlayerData()->GuideStepSet;
        return std::count(set.begin(), set.end(), step) == 1;
    }
};

}  // namespace tutorialtest
