// An include written from the top of the repository, reaching up from the engine.
#include "game/stages/config/BagType.h"
