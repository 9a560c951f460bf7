#pragma once
// The rank-up frame inside the ranking window: the player's new place between the rival just
// overtaken (below) and the one still ahead (above, when there is one).
#include <optional>

#include "data/config/RankingConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"

class UpRankingFrame : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> oldContainer;
    engine::Ref<engine::Transform> newContainer;
    engine::Ref<engine::Transform> lastContianer;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;

    void Show(int oldRanking, int newRanking, const ProductionRanking& oldData,
              const ProductionRanking& newData, const std::optional<ProductionRanking>& lastData);
    void Hide();
    void OnBtn_Close();
};
