// A relative include, reaching up from the configuration.
#include "../../match/GameCtl.h"
// Beside the file, and from the game's folder: allowed.
#include "BagType.h"
#include "stages/config/BagType.h"
