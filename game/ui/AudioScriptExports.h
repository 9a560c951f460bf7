#pragma once
// The audio manager as the scripts see it: AudioMgr (PlaySE, PlayBGM, StopBGM, Instance, VolumeBGM,
// VolumeSE, ThisBGM, bgmSource), the SE and BGM ids and the music source's AudioSource.
// Registers them with the script environment (LuaExternalExports).
void RegisterAudioScriptExports();
