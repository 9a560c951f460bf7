#pragma once
// Making the special modes' windows: a new T through the window manager, or null (logged).
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "ui/WindowMgr.h"

namespace SpecialWindowTools {

template <typename T>
T* Make() {
    WindowMgr* windows = WindowMgr::Instance();
    T* window = windows ? windows->CreateWindow<T>() : nullptr;
    if (!window) engine::Log::Warningf("{}: the window cannot be made", engine::TypeNameOf(typeid(T)));
    return window;
}

}  // namespace SpecialWindowTools
