#pragma once
// The development debug tools of a run: the main manager's debug switch on, the debug console under
// the UI root (UIMgr.debugPanel, fed by its debug tips) and the developer keys (Test). Placed only by
// `billiards --debug`; a normal run has neither.
class UIMgr;

// Switches the debug tips on and places the console and the keys; false (logged) without a main
// manager.
bool PlaceDebugTools(UIMgr& ui);
