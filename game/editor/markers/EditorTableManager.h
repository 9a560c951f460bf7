#pragma once
// The editor tool's table holder: a component without behaviour of its own.
#include "engine/core/Component.h"

class EditorTableManager : public engine::Behaviour {};
