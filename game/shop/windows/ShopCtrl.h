#pragma once
// A marker on the shop's root; it has no behaviour.
#include "engine/core/Component.h"

class ShopCtrl : public engine::Behaviour {};
