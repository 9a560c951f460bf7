#pragma once
// The templates of the stage modes' windows and widgets, built in code.
void RegisterStageTemplates();
