/*
 * Holds three fixed lists of type identities and no logic. Each list is a function-local static,
 * built on the first call, and the returned reference stays valid from then on. The includes are
 * needed because typeid does not accept an incomplete class.
 */
#include "script/LuaExportConfig.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/controls/Slider.h"

const std::vector<std::type_index>& LuaExportConfig::LuaCallCompiled() {
    // The callbacks taking a float and a bool are also in LuaList's first list, so code that joins
    // the lists must expect duplicates.
    static const std::vector<std::type_index> types = {
        typeid(engine::LoopType),
        typeid(engine::Ease),
        typeid(engine::RotateMode),
        typeid(engine::Tweens),
        typeid(engine::Tweener),
        typeid(engine::Tween),
        typeid(engine::Sequence),
        typeid(engine::TweenCallback),
        typeid(std::function<void(std::string)>),
        typeid(std::function<void(float)>),
        typeid(std::function<void(double)>),
        typeid(std::function<void(bool)>),
        typeid(std::function<void(int)>),
    };
    return types;
}

const std::vector<std::type_index>& LuaList::LuaCallCompiled() {
    static const std::vector<std::type_index> types = {
        typeid(std::function<void()>),     typeid(std::function<void(float)>),
        typeid(std::function<void(bool)>), typeid(engine::WaitForSeconds),
        typeid(engine::Routine),
    };
    return types;
}

const std::vector<std::type_index>& LuaList::CompiledCallLua() {
    // Types are compared by exact identity: a class derived from GameObject is not covered by its
    // entry.
    static const std::vector<std::type_index> types = {
        typeid(engine::GameObject),
        typeid(engine::ui::Slider),
    };
    return types;
}
