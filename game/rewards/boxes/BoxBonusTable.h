#pragma once
// The golden-cup box table "Json/Map/BoxBonus" (root "root", rows "bonus", key "id"), opened anew
// on every read.
#include <memory>

#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"

namespace BoxBonusTable {

inline std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> Open() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BOXBONUS, "root",
                                                            "bonus", "id");
}

}  // namespace BoxBonusTable
