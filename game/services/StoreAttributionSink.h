#pragma once
// Points the player store's attribution events at the attribution wrapper: GetCup with
// CheckpointID, BuyTable and SetTable with TableID, AddField and SetField with FieldID. An event
// raised while the wrapper does not exist is dropped, as the wrapper's other callers do.
void InstallStoreAttributionSink();
