/*
 * Forwards calls from animation clips and states to the object's targets, the event bus, the audio
 * manager or the animator, keeping no state of its own between calls.
 */
#include "ui/anim/AnimRelays.h"

#include "core/EventMgr.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "ui/AudioMgr.h"

void AnimEventHelper::Set(int index, bool active) {
    // The range is checked before the element is read; an empty or destroyed target is reported
    // like a bad index, and nothing is switched.
    if (index < 0 || index >= static_cast<int>(targets.size()) || !targets[static_cast<size_t>(index)]) {
        engine::Log::Warningf("AnimEventHelper on '{}' has no target {}", gameObject()->name(), index);
        return;
    }
    targets[static_cast<size_t>(index)]->SetActive(active);
}

void AnimationEvent::TriggerEvent(GameEvent eventType) {
    EventMgr::Tigger(eventType);
}

void AnimationPlaySE::Play(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    // Sound effects play at the saved sound volume.
    AudioMgr* audio = AudioMgr::Instance();
    // Without an AudioMgr the clip still plays, at full volume.
    engine::AudioSource::PlayClipAtPoint(std::move(clip), engine::Vector3::zero,
                                         audio ? audio->VolumeSE() : 1.0f);
}

void AnimationPlaySE::StopBGM() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->StopBGM();
}

void FSMOnExit::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    if (animator) animator->SetBool("Start", true);
}
