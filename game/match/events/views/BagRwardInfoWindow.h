#pragma once
// What the telescope and the predictions are, on two frames that fly out of their HUD points and
// back into them.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/WindowBase.h"

class BagRwardInfoWindow : public WindowBase {
  public:
    enum class OpenType { Frame1 = 0, Frame2 = 1 };

    OpenType openType = OpenType::Frame1;
    engine::Ref<engine::Transform> flyTelescopePos;
    engine::Ref<engine::Transform> flyProdictionPos;
    engine::Ref<engine::GameObject> frame1;
    engine::Ref<engine::GameObject> frame2;

    void Show(OpenType type);
    void Hide(bool isFade = true, float fadeTime = kFadeTime, std::function<void()> call = nullptr) override;
    void OnBtn_Close();

  private:
    engine::GameObject* OpenFrame() const;
    engine::Transform* FlyPoint() const;
};
