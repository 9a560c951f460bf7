#pragma once
// "Json/Town/BlockLevelProduce": one row per block and level, every cell text. A block's rows give
// its production per second at each level and the gold to go on to the next; their number is the
// block's top level.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

struct ProduceConfig {
    std::string blockID;
    std::string blockLevel;  // decimal, from "1"
    std::string produceType;
    std::string produce;  // gold per second, decimal float text
    std::string cost;     // gold to upgrade from this level to the next, integer text

    ENGINE_JSON_RECORD(ProduceConfig, blockID, blockLevel, produceType, produce, cost)
};

struct BlockProduceRoot {
    std::vector<ProduceConfig> blocks;

    ENGINE_JSON_RECORD(BlockProduceRoot, blocks)
};

struct BlockProduce {
    BlockProduceRoot root;

    ENGINE_JSON_RECORD(BlockProduce, root)
};
