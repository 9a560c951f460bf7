#pragma once
// Script tests: a fresh game state plus either test scripts in a temporary resource root
// (WriteScript before the first LuaTools::Instance) or the game's own scripts, with a fresh data
// folder for the wallet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/res/Resources.h"
#include "script/LuaTools.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"

namespace test {

class ScriptTest : public GameTest {
  protected:
    ~ScriptTest() override {
        // The environment goes first: its handlers and callables refer to the resource root in use.
        SingletonBaseRegistry::ResetAll();
        if (!root.empty()) {
            engine::Resources::SetRoot({});
            std::filesystem::remove_all(root);
        }
        engine::Clock::Reset();
    }

    // Makes the tests' own resource root (with no scripts of the game) and writes Lua/<name>.lua.
    void WriteScript(const std::string& name, const std::string& text) {
        if (root.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "script-test-XXXXXX").string();
            std::vector<char> name(pattern.begin(), pattern.end());
            name.push_back('\0');
            if (::mkdtemp(name.data()) == nullptr) std::abort();
            root = name.data();
            std::filesystem::create_directories(root / "Lua");
            engine::Resources::SetRoot(root);
        }
        std::ofstream(root / "Lua" / (name + ".lua"), std::ios::binary) << text;
    }

    // Runs a chunk in the environment and returns its first result.
    template <typename T>
    T Eval(const std::string& chunk) {
        return LuaTools::Instance().luaEnv->DoString(chunk).at(0).As<T>();
    }

    TempDataFolder dataFolder;
    std::filesystem::path root;
};

}  // namespace test
