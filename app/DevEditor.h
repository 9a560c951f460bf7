#pragma once
// The development option `billiards --editor`: once start-up has entered the main scene, the stage
// editor is placed beside the match controller "Game" and the canvas, and opens its stage list. It
// writes the saved stage files of the data folder (use --data-dir).
class StageEditor;

void ScheduleDevEditor();
// The editor once placed, else null.
StageEditor* DevEditor();
