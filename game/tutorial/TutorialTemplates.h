#pragma once
// The guide templates ("Prefabs/Guides/InitGuide", "ControlGuide", "StageFiveRewardShow"), the guide
// hand and the click hint, built in code; and the tutorial's links to the parts below it.
void RegisterTutorialTemplates();
// CueHooks.IsControlGuidePassed: the control guide's kind is completed.
void InstallTutorialHooks();
