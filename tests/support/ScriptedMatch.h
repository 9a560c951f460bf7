#pragma once
// The headless match with what the end-of-stage tests need: the table cleared by scripted shots, taps
// on UI elements through the event system, the map's node views and popups, and the game's own
// backend on loopback with an account logged in through the client.
#include <functional>
#include <string>
#include <vector>

#include "support/HeadlessMatch.h"

namespace engine {
class GameObject;
}  // namespace engine

class NodeCtrl;
class PopupWindow;

namespace test {

class ScriptedMatch : public HeadlessMatch {
  protected:
    // A second after a shot's end.
    static constexpr int kSettleFrames = 60;

    ~ScriptedMatch() override;

    // Scripted pots until the stage is won (its result complete), returning in the frame of the
    // win; false when no ball is left to aim at or the shots ran out first.
    bool ClearTheTable(int maxShots = 12);
    // A tap on the element's centre through the event system, and three frames.
    void Tap(engine::GameObject* go);
    // The view of a map node, or null.
    NodeCtrl* View(const std::string& uid) const;
    // The popups open in the map's popup container, newest last.
    std::vector<PopupWindow*> MapPopups() const;

    // The texts of the tips shown so far (those still on the screen).
    std::vector<std::string> Tips() const;
    // The player's gold as the wallet scripts keep it.
    static int Gold();

    // A saved player at that progress and energy, and the game started again on it (the map built
    // at that progress).
    void AtProgress(int progress, int energy = 5);

    // Starts the embedded backend, points the client at it and logs in a new account (its id stored);
    // false when the backend does not start or the login does not succeed within a few seconds.
    bool StartBackend();
    // Frames until pred holds, giving the backend's threads real time; false after maxSeconds of frames.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 10);
};

}  // namespace test
