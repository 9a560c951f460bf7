#pragma once
// The quest window and its parts built in code: the window with its quest and title pages, the quest
// slot "GameWindow/TaskCenterSlot", the chest "GameWindow/ActivityAwardSlot" and the title condition
// row "GameWindow/TitleConditionSlot"; and the map's quest button.
struct UIShell;

void RegisterQuestTemplates();

// The quest window under the canvas, hidden (UIMgr.questWindow), and the quest button in the node
// map's entrance column. The button registers the quest strategy as it wakes, which must follow the
// progression strategies: place it after the progression model (GameDataModel).
void PlaceQuestWindow(const UIShell& shell);
