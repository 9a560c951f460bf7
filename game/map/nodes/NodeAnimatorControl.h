#pragma once
// A state behaviour of the node views' animators; the states it sits on need nothing of it.
#include "engine/anim/StateMachineBehaviour.h"

class NodeAnimatorControl : public engine::StateMachineBehaviour {};
