#pragma once
// The development option `billiards --editor`: once start-up has entered the main scene, the stage
// editor (SpecialStageEditor, the variant that takes the lists' pictures) is placed beside the match
// controller "Game" and the canvas, with its tools, and opens its stage list. It writes the saved
// stage files and pictures of the data folder (use --data-dir).
class StageEditor;

void ScheduleDevEditor();
// The editor once placed, else null.
StageEditor* DevEditor();
