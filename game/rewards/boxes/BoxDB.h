#pragma once
// The golden-cup boxes' store "BoxData.json", a JSON list of BoxPO in the order the boxes were first
// written. Stateless: every operation reads the whole file and every change rewrites it.
#include "data/io/RecordListFile.h"
#include "rewards/boxes/BoxPO.h"

class BoxDB : public RecordListFile<BoxPO, &BoxPO::UID> {
  public:
    BoxDB() : RecordListFile("BoxData.json") {}

    // Updates the record of the same UID, or appends it (to a new list when there is no file).
    void Add(const BoxPO& record) const {
        if (Exist(record))
            Update(record);
        else
            Append(record);
    }
    // Copies Active and Finished onto the first stored record of the same UID; an unknown UID is
    // logged and changes nothing.
    void Update(const BoxPO& record) const;
    void Remove(const BoxPO& record) const { RemoveStored(record); }
};
