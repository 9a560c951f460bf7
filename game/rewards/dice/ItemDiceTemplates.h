#pragma once
// The item dice window "GameWindow/ItemDiceWindow" with its frames and stake slots.
void RegisterItemDiceTemplates();
