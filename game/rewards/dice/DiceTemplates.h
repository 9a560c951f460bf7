#pragma once
// The templates of the dice gambles: the dice, the guess-dice window and the item dice window.
void RegisterDiceTemplates();
