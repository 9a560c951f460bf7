/*
 * Fills the map screen's wake hook, so the map can start the towns without including them.
 */
#include "towns/TownHooks.h"

#include "map/MapScreenLinks.h"
#include "towns/management/ManagementScriptExports.h"
#include "towns/services/TownUnlockServices.h"

void InstallTownHooks() {
    MapScreenLinks::townsWake = [] { TownUnlocking::RegisterAndInit(); };
    RegisterManagementScriptExports();
}
