#pragma once
// Attached to the match controller's object when it wakes; it has no behaviour of its own (the free
// ball after a potted cue ball is granted by the controller's rest handling).
#include "engine/core/Component.h"

class StageAddFreeBallFunction : public engine::Behaviour {};
