#pragma once
// The object templates of the stage editor's markers (the selection's EditorHand).
void RegisterEditorMarkerTemplates();
