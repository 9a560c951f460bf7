#include "map/MapHooks.h"

#include <string>

#include "data/UserDataMgr.h"
#include "map/screen/MapFactory.h"
#include "ui/UIMgr.h"

void InstallMapHooks() {
    UserDataMgr::SetSceneChangeTip([](int nowSceneId, bool) {
        auto row = MapFactory::CreateMapData(std::to_string(nowSceneId));
        UIMgr* ui = UIMgr::Instance();
        if (row && ui) ui->AnimatorTips(row->SceneChangeAnimatorName);
    });
}
