#pragma once
// The UI shell of the main scene on a fresh runtime, with helpers to step seconds and to tap UI
// elements through the event system.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/UserData.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/res/Resources.h"
#include "engine/res/Templates.h"
#include "engine/ui/UI.h"
#include "services/ServicesTemplates.h"
#include "support/GameFixture.h"
#include "ui/AudioMgr.h"
#include "ui/EffectMgr.h"
#include "ui/Loading.h"
#include "ui/MainMgr.h"
#include "ui/ResMgr.h"
#include "ui/ShellLinks.h"
#include "ui/ShellScene.h"
#include "ui/ShellTemplates.h"
#include "ui/TipsSlot.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

namespace shelltest {

using namespace engine;

using engine::ui::RectOf;

class ShellTest : public test::GameTest {
  protected:
    ShellTest() {
        ShellLinks::Reset();
        RegisterShellTemplates();
        RegisterServicesTemplates();
        shell = BuildUIShell();
        // The canvas places itself for the screen in the first frame.
        Frame();
    }
    ~ShellTest() override { ShellLinks::Reset(); }

    // Frames of 1/60 s until `seconds` have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // Where an element's centre is on the screen, through the UI camera.
    Vector2 ScreenCenter(GameObject* go) const {
        auto corners = RectOf(go)->GetWorldCorners();
        return RectTransformUtility::WorldToScreenPoint(shell.uiCamera, (corners[0] + corners[2]) * 0.5f);
    }

    void Tap(GameObject* go) {
        InputInjector::Tap(ScreenCenter(go));
        Frames(3);
    }

    UIMgr& ui() const { return *shell.uiMgr; }

    // The texts of the toasts on the screen, oldest first.
    std::vector<std::string> Tips() const {
        std::vector<std::string> texts;
        for (TipsSlot* slot : ui().tipsContainer->gameObject()->GetComponentsInChildren<TipsSlot>())
            texts.push_back(slot->text_content->text());
        return texts;
    }

    UIShell shell;
};

}  // namespace shelltest
