// The script bridge: 1,000,000 GetGold calls through LuaTools' cached callable, once into the game's
// wallet script and once into a script function that only returns a number (the bridge alone),
// against 1,000,000 direct calls of a C++ getter. The widgets read the balances every frame, so a
// bridge call should stay under a microsecond.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchTiming.h"
#include "core/SingletonBase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveQueue.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"

namespace {

constexpr int kCalls = 1'000'000;
constexpr int kRuns = 5;

volatile double sink = 0;

struct CompiledWallet {
    int gold = 1500;
};
CompiledWallet compiledWallet;

__attribute__((noinline)) double DirectGold() {
    return compiledWallet.gold;
}

double TimeBridge() {
    LuaTools& tools = LuaTools::Instance();
    sink = tools.GetGold();  // binds the cache
    return bench::BestSeconds(kRuns, [&] {
        for (int i = 0; i < kCalls; ++i)
            sink = sink + tools.GetGold();
    });
}

void ReportCalls(const char* name, double seconds, double baseline) {
    std::printf("%-48s %12.0f calls/s  %8.1f ns/call\n", name, kCalls / seconds, seconds / kCalls * 1e9);
    bench::Report(name, seconds, baseline);
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    auto temp = std::filesystem::temp_directory_path() / "bench-lua-bridge";
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp / "data");
    engine::DataFolder::SetPath(temp / "data");
    engine::PlayerPrefs::ResetForTests();
    engine::Runtime runtime;

    double direct = bench::BestSeconds(kRuns, [] {
        for (int i = 0; i < kCalls; ++i)
            sink = sink + DirectGold();
    });

    // The game's scripts, with a wallet that holds some gold.
    Knapsack::Instance().AddGold(1500);
    double wallet = TimeBridge();

    // A script function that only returns a number.
    SingletonBaseRegistry::ResetAll();
    std::filesystem::create_directories(temp / "assets" / "Lua");
    {
        std::ofstream main(temp / "assets" / "Lua" / "main.lua");
        for (std::string_view name : LuaTools::BridgedFunctionNames())
            main << "function " << name << "() return 0 end\n";
        main << "function GetGold() return 1500 end\n";
    }
    engine::Resources::SetRoot(temp / "assets");
    double bare = TimeBridge();

    std::printf("%d calls, best of %d runs\n", kCalls, kRuns);
    ReportCalls("direct C++ getter", direct, direct);
    ReportCalls("GetGold through the bridge (wallet script)", wallet, direct);
    ReportCalls("GetGold through the bridge (bare function)", bare, direct);

    SingletonBaseRegistry::ResetAll();
    engine::Resources::SetRoot({});
    engine::SaveQueue::Flush();
    std::filesystem::remove_all(temp);
    return 0;
}
