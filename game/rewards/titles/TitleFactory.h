#pragma once
// Builds the title record (the held and the next title with its conditions and rewards) and the
// condition rows of the title page.
#include <string>
#include <vector>

#include "rewards/titles/TitleVO.h"

namespace engine {
class Transform;
}
class TitleConditionCtrl;

class TitleFactory {
  public:
    static constexpr const char* kConditionSlot = "GameWindow/TitleConditionSlot";

    static TitleVO CreateCurTitleVO();
    // The name keys of the title's conditions in table order, with their live progress and limits.
    static std::vector<std::string> GetConditions(int titleID, std::vector<int>& conditionProcess,
                                                  std::vector<int>& conditionLimit);
    // A condition row from its template under root; null (logged) without the template.
    static TitleConditionCtrl* CreateTitleConditon(const std::string& name, int process, int limit,
                                                   engine::Transform* root);
};
