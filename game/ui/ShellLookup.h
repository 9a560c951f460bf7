#pragma once
// Finding a manager component on a scene object by the object's name.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

// T on the active object named `name`, else on any root object of that name in a loaded scene;
// null when there is none.
template <typename T>
T* FindOnNamedObject(std::string_view name) {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    if (engine::GameObject* found = engine::GameObject::Find(name))
        if (T* component = found->GetComponent<T>()) return component;
    for (engine::Scene* scene : engine::Runtime::Current().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == name)
                if (T* component = root->GetComponent<T>()) return component;
    return nullptr;
}
