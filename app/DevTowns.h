#pragma once
// The development start option `billiards --towns`: once start-up has entered the main scene, the
// towns panel (UIMgr.TownsCtrl) opens as the node map's town button opens it.
void ScheduleTownsPanel();
