/*
 * Plays a one-off reward animation: chalk pieces appear one after another and fly to a target
 * while the number there counts up by one per arrival. Play starts the coroutine, which creates
 * the pieces, and each move tween updates the text and removes its piece on landing. The object
 * destroys itself at the end, so every instance serves for a single Play.
 */
#include "hud/aids/ChalkAimation.h"

#include <memory>

#include "data/UserDataMgr.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/graphics/Graphic.h"

void ChalkAimation::Play(int count, engine::ui::Text* targetText, engine::Vector3 flyPos) {
    StartCoroutine(PlayRoutine(count, targetText, flyPos));
}

// The text is held as a Ref because the coroutine outlasts the call: if the label is destroyed
// during a wait, the checks below skip it.
engine::Routine ChalkAimation::PlayRoutine(int count, engine::Ref<engine::ui::Text> targetText,
                                           engine::Vector3 flyPos) {
    co_await engine::WaitForSeconds(kStartDelay);
    const auto& player = UserDataMgr::PlayerData();
    // Expects HP to include the reward already: with HP 10 and count 3 the text starts at 7 and
    // ends at 10. The counter is shared because the landing callbacks use it alongside the
    // coroutine.
    auto shown = std::make_shared<int>((player ? player->HP : 0) - count);
    if (targetText) targetText->SetText(std::to_string(*shown));
    for (int i = 0; i < count; ++i) {
        // Checked on each pass, since the template may be destroyed during the waits between
        // pieces.
        if (!chalkTemplate) break;
        engine::GameObject* piece = engine::Instantiate(chalkTemplate.Get(), transform());
        piece->SetActive(true);
        if (auto* graphic = piece->GetComponent<engine::ui::Graphic>()) {
            engine::Color start = graphic->color();
            start.a = 0;
            graphic->SetColor(start);
            engine::TweenFade(graphic, 1, kFadeIn);
        }
        engine::Ref<engine::GameObject> flying(piece);
        engine::TweenMove(piece->transform(), flyPos, kMoveTime)
            ->SetDelay(kMoveDelay)
            ->SetEase(engine::Ease::InCubic)
            ->OnComplete([flying, targetText, shown] {
                ++*shown;
                if (targetText) targetText->SetText(std::to_string(*shown));
                if (flying) engine::Destroy(flying.Get());
            });
        co_await engine::WaitForSeconds(kMoveDelay + kNextPiece);
    }
    co_await engine::WaitForSeconds(kEndDelay);
    // The pieces are children of this object and go with it, so kNextPiece plus kEndDelay has to
    // cover kMoveTime for the last one to land and be counted.
    engine::Destroy(gameObject());
}
