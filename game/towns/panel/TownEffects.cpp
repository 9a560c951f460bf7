/*
 * Starts an effect as an active copy of a template and ends it through its animator, with the
 * removal delayed by kClosingBeat.
 */
#include "towns/panel/TownEffects.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace TownEffects {

engine::GameObject* Play(std::string_view path, engine::Transform* parent) {
    auto found = engine::Resources::Load<engine::GameObject>(path);
    // A null parent is refused here too and logs the same message.
    if (!found || !parent) {
        engine::Log::Error("TownEffects: no effect " + std::string(path));
        return nullptr;
    }
    engine::GameObject* effect = engine::Instantiate(found.get(), parent);
    effect->SetActive(true);
    return effect;
}

void Complete(engine::GameObject* effect) {
    if (!effect) return;
    if (auto* animator = effect->GetComponent<engine::Animator>()) animator->SetTrigger("LvUpComplete");
    // Scheduled even without an animator, so the effect goes either way.
    engine::Destroy(effect, kClosingBeat);
}

}  // namespace TownEffects
