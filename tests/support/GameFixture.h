#pragma once
// A fresh engine plus a clean slate of the game's process-wide state (event bus, plain singletons).
#include "core/EventMgr.h"
#include "core/SingletonBase.h"
#include "support/EngineFixture.h"

namespace test {

class GameTest : public EngineTest {
  protected:
    GameTest() { EventMgr::Clear(); }
    ~GameTest() override {
        EventMgr::Clear();
        SingletonBaseRegistry::ResetAll();
    }
};

}  // namespace test
