#pragma once
// An empty component: it does nothing when it starts or on any frame.
#include "engine/core/Component.h"

class LuaBridage : public engine::Behaviour {};
