#pragma once
// A test scene's own level chain: the level nodes with a "LevelActiveStrategy" activation strategy
// registered with the framework facade, node "1" active. Its two handlers are meant for the test
// scene's buttons; nothing in the game places it.
#include <memory>

#include "engine/core/Component.h"

class NodesModel;
class NodeActiveStrategy;

class TestLevels : public engine::Behaviour {
  public:
    static constexpr const char* kStrategyName = "LevelActiveStrategy";

    std::shared_ptr<NodesModel> _levelModel;

    void Start() override;
    void OnDestroy() override;
    // Executes node "1" without an argument.
    void TestExecuteNode();
    // Finishes node "1".
    void TestClick();

  private:
    std::shared_ptr<NodeActiveStrategy> strategy;
};
