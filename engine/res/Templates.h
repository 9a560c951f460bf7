#pragma once
// Object templates ("prefabs") built in code. Each game folder registers its builders under their
// resource paths in one explicit RegisterTemplates() function that the program and the tests call.
//
//   Templates::Register("GameWindow/ShopWindow", [] {
//       auto* root = GameObject::Create("ShopWindow");   // outside every scene while building
//       ...
//       return root;
//   });
//   GameObject* shop = Instantiate(Resources::Load<GameObject>("GameWindow/ShopWindow").get());
//
// A template is built once per runtime, on first load, and never wakes; Instantiate copies it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Templates {
  public:
    using Builder = std::function<GameObject*()>;

    // A later registration under the same path replaces the earlier one.
    static void Register(const std::string& path, Builder builder);
    static bool IsRegistered(std::string_view path);
    // The current runtime's template object for path; null (and one log line) when none is registered.
    static GameObject* Load(std::string_view path);
    // Forgets every registration (tests).
    static void Clear();
};

}  // namespace engine
