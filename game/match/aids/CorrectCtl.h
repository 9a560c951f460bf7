#pragma once
// A tutorial pocket indicator on the table: two objects, one per way into its pocket, shown by the
// locking aid's pocket-approach codes (ShowIntoBagPosition); code 100 and the rest of the balls
// hide both.
#include <any>
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

enum class CrrectType {
    LeftTop = 1,
    Top = 2,
    RightTop = 3,
    LeftBottom = 4,
    Bottom = 5,
    RightBottom = 6,
};

class CorrectCtl : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::GameObject>, 2> list;
    CrrectType type = CrrectType::LeftTop;

    void OnEnable() override;
    void OnDisable() override;

    // Which object a code shows for the indicator's pocket (0 or 1), or none.
    static std::optional<int> Shown(CrrectType type, int code);
    void Apply(int code);

  private:
    void OnShowIntoBagPosition(const std::any& payload);
    void OnAllBallStop(const std::any&) { Show(std::nullopt); }
    void Show(std::optional<int> which);
};
