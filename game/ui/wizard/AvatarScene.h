#pragma once
// Builds the first-run wizard scene "00_Avatar" in the active scene: a perspective camera over the
// preview holders of tables, cues and rooms, and the canvas with the kind's title, the step markers,
// the icon row, the previous / next / done buttons, the fade mask and the loading percentage.
//
// Needs the table, cue and room models of RegisterTableTemplates.
void BuildAvatarScene();
