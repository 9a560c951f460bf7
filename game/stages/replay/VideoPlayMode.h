#pragma once
// What the replay player is doing: idle, playing a stage preview on the table it stages itself, or
// armed only (nothing plays in that mode).
enum class VideoPlayMode {
    None = 0,
    StagePanel = 1,
    GamePanel = 2,
};
