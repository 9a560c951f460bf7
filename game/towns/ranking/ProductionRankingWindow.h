#pragma once
// The production ranking ("GameWindow/ProductionRankingWindow"): the rivals of the ranking table and
// the player (the towns' total gold per second), best first; a place better than the best stored
// one shows the rank-up frame and is stored.
#include <vector>

#include "data/config/RankingConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "ui/GameWindowBase.h"

class ProductionRankingSlot;
class UpRankingFrame;

class ProductionRankingWindow : public GameWindowBase {
  public:
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> slotContainer;
    std::vector<engine::Ref<ProductionRankingSlot>> slotList;
    engine::Ref<ProductionRankingSlot> playerRankingSlot;
    engine::Ref<UpRankingFrame> upRankingFrame;
    engine::Ref<engine::ui::Button> btnClose;

    // The ranking of the rivals and the player's entry (appended last, so a tie leaves the rival
    // ahead), best first.
    static std::vector<ProductionRanking> Rank(const std::vector<ProductionRanking>& rivals,
                                               const ProductionRanking& player, size_t& playerIndex);

    void Awake() override;
    void OnEnable() override;
    void OnBtn_Close();

  private:
    void BuildList();
};
