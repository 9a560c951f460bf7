/*
 * Describes the audio classes and ids to the Lua scripts. The registration hands ExportAudio to
 * LuaExternalExports, and ExportAudio fills the Lua state it is given: first the two id tables,
 * then the music source and the manager.
 */
#include "ui/AudioScriptExports.h"

#include "engine/script/LuaClass.h"
#include "engine/script/LuaEnum.h"
#include "script/LuaExternalExports.h"
#include "ui/AudioMgr.h"

namespace {

template <typename E>
void ExportIds(engine::LuaState& lua, const std::string& name, std::string_view (*nameOf)(E)) {
    engine::LuaEnum<E> ids(lua, name);
    // Counts up from 0 until a value has no name, so new ids appear in the scripts without a
    // change here. SE yields 0 to 37 and stops at 38; a gap in the names would cut off everything
    // after it.
    for (int value = 0;; ++value) {
        std::string_view id = nameOf(static_cast<E>(value));
        if (id.empty()) break;
        ids.Value(std::string(id), static_cast<E>(value));
    }
}

void ExportAudio(engine::LuaState& lua) {
    ExportIds<SE>(lua, "SE", &SEName);
    ExportIds<BGM>(lua, "BGM", &BGMName);

    engine::LuaClass<engine::AudioSource>(lua, "AudioSource")
        .Base<engine::Behaviour>()
        .Property("volume", &engine::AudioSource::volume, &engine::AudioSource::SetVolume)
        .Property("loop", &engine::AudioSource::loop, &engine::AudioSource::SetLoop)
        .Property("mute", &engine::AudioSource::mute, &engine::AudioSource::SetMute)
        .Property("isPlaying", &engine::AudioSource::isPlaying)
        .Method("Play", &engine::AudioSource::Play)
        .Method("Stop", &engine::AudioSource::Stop)
        .Method("Pause", &engine::AudioSource::Pause)
        .Method("UnPause", &engine::AudioSource::UnPause);

    // ThisBGM is read-only because PlayBGM compares against it: a script that wrote it could make
    // a request for new music look like one already playing.
    engine::LuaClass<AudioMgr>(lua, "AudioMgr")
        .Base<engine::Behaviour>()
        .StaticProperty("Instance", [] { return AudioMgr::Instance(); })
        .Method("PlaySE", &AudioMgr::PlaySE)
        .Method("PlayBGM", &AudioMgr::PlayBGM)
        .Method("StopBGM", &AudioMgr::StopBGM)
        .Property("VolumeBGM", &AudioMgr::VolumeBGM, &AudioMgr::SetVolumeBGM)
        .Property("VolumeSE", &AudioMgr::VolumeSE, &AudioMgr::SetVolumeSE)
        .Field("ThisBGM", &AudioMgr::ThisBGM, engine::LuaAccess::ReadOnly)
        .Field("bgmSource", &AudioMgr::bgmSource);
}

}  // namespace

void RegisterAudioScriptExports() {
    LuaExternalExports::Register("AudioMgr", ExportAudio);
}
