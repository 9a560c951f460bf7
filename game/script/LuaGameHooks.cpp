/*
 * Holds the installed hooks in one static Slots object: the setters go through ForWriting, which
 * arranges the reset, while the getters read Current directly and can return an empty hook, so a
 * caller tests it before calling.
 */
#include "script/LuaGameHooks.h"

#include "core/SingletonBase.h"

namespace {

struct Slots {
    LuaPlayerStoreHooks playerStore;
    LuaGameHooks::StartGameHook startGame;
    LuaGameHooks::AdsRewardWindowHook adsRewardWindow;
    bool registered = false;
};

Slots& Current() {
    static Slots slots;
    return slots;
}

// Registers the reset with the first installation after each reset.
Slots& ForWriting() {
    Slots& slots = Current();
    // The flag is part of Slots, so a reset clears it together with the hooks; several setters
    // between two resets register just one callback.
    if (!slots.registered) {
        slots.registered = true;
        SingletonBaseRegistry::Register([] { Current() = Slots{}; });
    }
    return slots;
}

}  // namespace

void LuaGameHooks::SetPlayerStore(LuaPlayerStoreHooks hooks) {
    ForWriting().playerStore = std::move(hooks);
}

const LuaPlayerStoreHooks& LuaGameHooks::PlayerStore() {
    return Current().playerStore;
}

void LuaGameHooks::SetStartGame(StartGameHook hook) {
    ForWriting().startGame = std::move(hook);
}

const LuaGameHooks::StartGameHook& LuaGameHooks::StartGame() {
    return Current().startGame;
}

void LuaGameHooks::SetAdsRewardWindow(AdsRewardWindowHook hook) {
    ForWriting().adsRewardWindow = std::move(hook);
}

const LuaGameHooks::AdsRewardWindowHook& LuaGameHooks::AdsRewardWindow() {
    return Current().adsRewardWindow;
}
