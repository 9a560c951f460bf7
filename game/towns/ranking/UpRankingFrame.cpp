/*
 * Fills up to three ranking rows from one template, each in its own container, and then shows the
 * frame. Closing only hides it.
 */
#include "towns/ranking/UpRankingFrame.h"

#include "towns/ranking/ProductionRankingSlot.h"
#include "ui/AudioMgr.h"

namespace {

void Row(engine::GameObject* rowTemplate, engine::Transform* container, int place,
         const ProductionRanking& data, bool self) {
    if (!rowTemplate || !container) return;
    engine::GameObject* row = engine::Instantiate(rowTemplate, container);
    row->SetActive(true);
    if (auto* slot = row->GetComponent<ProductionRankingSlot>()) slot->Init(place, data, self);
}

}  // namespace

void UpRankingFrame::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &UpRankingFrame::OnBtn_Close);
}

void UpRankingFrame::Show(int oldRanking, int newRanking, const ProductionRanking& oldData,
                          const ProductionRanking& newData,
                          const std::optional<ProductionRanking>& lastData) {
    // The "old" arguments carry the player's own row and the "new" ones the rival below. With
    // oldRanking 3 and newRanking 4, lastData is drawn as place 2.
    Row(rowTemplate.Get(), oldContainer.Get(), oldRanking, oldData, true);
    Row(rowTemplate.Get(), newContainer.Get(), newRanking, newData, false);
    if (lastData) Row(rowTemplate.Get(), lastContianer.Get(), oldRanking - 1, *lastData, false);
    // Switched on after the rows are filled, so the frame appears with its content.
    gameObject()->SetActive(true);
}

void UpRankingFrame::Hide() {
    gameObject()->SetActive(false);
}

void UpRankingFrame::OnBtn_Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    Hide();
}
