#pragma once
// What the collection screens read of the player: cups, owned and equipped cues and tables.
namespace CollectionTools {

int CupCount();
bool OwnsCue(int cueID);
int EquippedCue();
bool TableUnlocked(int tableID);
bool TableBought(int tableID);
int EquippedTable();

}  // namespace CollectionTools
