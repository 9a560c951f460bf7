// The per-frame aim casting: one CueCtl::UpdateLine (the cue ball's cast, both guide lines with their
// reflected segments, the object-ball line's colour and the pocket hint of an early node) on the
// game's table with a full 16-ball rack, aimed at the rack's apex, against one bare aiming sphere
// cast (Tools::SphereCast) from the cue ball in the same world, measured alternately in one run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "TableBenchStage.h"
#include "core/EventMgr.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Table.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SaveQueue.h"
#include "match/GameCtl.h"
#include "table/TableBuilder.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueTemplates.h"
#include "table/templates/TableTemplates.h"

namespace {

constexpr int kCalls = 2000;
constexpr int kRounds = 9;

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // The wallet scripts keep their state in a data folder of this run's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-aim-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    engine::DataFolder::SetPath(pattern);

    auto runtime = std::make_unique<engine::Runtime>();
    RegisterTableTemplates();
    LocalData_Table::Instance().Init();
    LocalData_Item::Instance().Init();
    LocalData_Cue::Instance().Init();
    LocalData_CueInfo::Instance().Init();
    auto player = std::make_shared<PlayerData>();
    player->NowTableID = 1;
    player->NowTainiID = 1;
    player->NowFieldID = 1;
    UserDataMgr::SetPlayerData(player);

    bench::GameTable table = bench::BuildGameTable();
    GameCtl* game = table.game;
    game->_nodeID = "1";
    const CueSceneObjects scene = BuildCueScene(game->transform());
    game->cueCtl = scene.cue;
    game->aimLineCtl = scene.aimLine;
    game->targetBallLineCtl = scene.targetLine;
    game->GameState = GameState::Operate;
    runtime->Step(0.02);
    CueCtl* cue = game->cueCtl.Get();
    cue->Show();
    const engine::Vector3 origin = game->MainBallCtl->transform()->position();
    const engine::Vector3 apex = table.balls[1]->transform()->position();
    cue->SetPowDire((apex - origin + engine::Vector3(0, 0, 0.2f)).normalized(), false);
    runtime->Step(0.02);

    bench::Samples lines, casts;
    int hits = 0;
    for (int round = 0; round < kRounds; ++round) {
        lines.Add(bench::Seconds([&] {
            for (int i = 0; i < kCalls; ++i)
                cue->UpdateLine();
        }));
        casts.Add(bench::Seconds([&] {
            for (int i = 0; i < kCalls; ++i) {
                engine::RaycastHit hit;
                hits += Tools::SphereCast(origin, cue->PowDire, hit, 100);
            }
        }));
    }
    std::printf("aim casting on a 16-ball rack, aimed at the apex (%d casts hit)\n", hits);
    bench::Report("one UpdateLine vs one aiming sphere cast", lines.Scaled(1e6 / kCalls),
                  casts.Scaled(1e6 / kCalls), "us");

    // The script environment goes before its data folder.
    UserDataMgr::SetPlayerData(nullptr);
    SingletonBaseRegistry::ResetAll();
    runtime.reset();
    engine::SaveQueue::Flush();
    std::filesystem::remove_all(pattern);
    return 0;
}
