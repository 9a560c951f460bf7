/*
 * Listens for two progress notifications and opens towns or blocks in response. Each handler
 * checks the notification's name, takes a uid from its body and looks for table entries that name
 * it. Town unlocks go through the manager and raise an event, whereas the starting block and the
 * node blocks go straight to the lower services, which charge nothing. RegisterAndInit connects
 * both handlers and loads the block data.
 */
#include "towns/services/TownUnlockServices.h"

#include "core/framework/GameMessages.h"
#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/services/BlockService.h"
#include "towns/services/SlotService.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownManagerService.h"

namespace {

// The uid a progression notification carries; nullopt (logged) when the sender put no text there.
std::optional<std::string> BodyUID(const std::string& observer, const Velmora::Interfaces::INotification& n) {
    // any_cast matches the exact type, so a string literal sent as the body arrives as const char*
    // and needs its own test.
    const std::any& body = n.Body();
    if (const auto* text = std::any_cast<std::string>(&body)) return *text;
    if (const auto* text = std::any_cast<const char*>(&body)) return std::string(*text);
    engine::Log::Errorf("{}: the body of \"{}\" is not text ({}); ignored", observer, n.Name(),
                        Velmora::Patterns::BodyText(body));
    return std::nullopt;
}

}  // namespace

std::vector<std::string> KickWinUnlockTownsService::ListNotificationInterests() const {
    return {GameMessages::BUILDINGKICKWIN};
}

void KickWinUnlockTownsService::HandleNotification(const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::BUILDINGKICKWIN) return;
    auto building = BodyUID(NAME, notification);
    if (!building) return;
    engine::Log::Info("收到踢馆胜利 service " + *building);
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_KICKWINUNLOCKTOWNS,
                                                                  "root", "towns", "buildingID");
    // One building may open several towns. Their ids are gathered first and the unlocking starts
    // once the table has been walked.
    std::vector<std::string> towns;
    TableRows::ForEach(*table, [&](const engine::Json& row) {
        if (TableRows::Cell(row, "buildingID") == *building) towns.push_back(TableRows::Cell(row, "townID"));
    });
    for (const std::string& townID : towns) {
        TownManagerService().UnlockTown(townID);
        // An empty id or "0" means the town has no starting block.
        const std::string blockID = TownDAL().GetDefultBlock(townID);
        // Slot 0 already built (a building won again) or locked: nothing is built.
        if (!blockID.empty() && blockID != "0") SlotService().BuildBlock(townID, 0, blockID);
    }
}

std::vector<std::string> StageFinishUnlockBlockService::ListNotificationInterests() const {
    return {GameMessages::NODEFINISHED};
}

void StageFinishUnlockBlockService::HandleNotification(
    const Velmora::Interfaces::INotification& notification) {
    if (notification.Name() != GameMessages::NODEFINISHED) return;
    auto node = BodyUID(NAME, notification);
    if (!node) return;
    BlockDAL blocks;
    for (const std::string& blockID : blocks.GetBlockKeys()) {
        // The type must be tested too: for blocks sold for diamonds the same field holds a price,
        // and a price of "50" would otherwise match a node called "50".
        if (blocks.GetUnlockType(blockID) == BlockDAL::kUnlockByNode && blocks.GetArgs(blockID) == *node)
            BlockService().UnlockBlock(blockID);
    }
}

namespace TownUnlocking {

void RegisterAndInit() {
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    facade->RegisterMediator(std::make_shared<KickWinUnlockTownsService>());
    facade->RegisterMediator(std::make_shared<StageFinishUnlockBlockService>());
    // Runs on every call, so registering again also reloads the produce table and rebuilds the
    // block list.
    TownFactory::Init();
}

}  // namespace TownUnlocking
