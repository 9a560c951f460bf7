#include "ui/Loading.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AnalyticsTools.h"
#include "services/AttributionMgr.h"
#include "services/LogMasking.h"
#include "services/NetWorkMgr.h"
#include "services/NoWifi.h"
#include "ui/MainMgr.h"
#include "ui/SceneNames.h"

void Loading::Awake() {
    isInit = false;
}

void Loading::Start() {
    CheckNetworkAndLogin();
}

void Loading::CheckNetworkAndLogin() {
    if (engine::Reachability::internetReachability() == engine::NetworkReachability::NotReachable) {
        ShowNoNetwork();
        return;
    }
    Login();
}

void Loading::ShowNoNetwork() {
    // The panel's button does nothing while the network is still down, then retries the login.
    NoWifi::CreateForLoading(noWifiPanelTemplate.Get(), tipsContainer.Get(),
                             [self = engine::Ref<Loading>(this)] {
                                 if (self) self->Login();
                             });
}

void Loading::Login() {
    std::optional<std::string> uid = NetWorkMgr::SavedAccountId();
    bool known = uid.has_value();
    engine::Ref<Loading> self(this);
    NetWorkMgr::Instance().Login(
        uid,
        [self, known](const UserNetData& reply) {
            if (!self) return;
            if (known) {
                engine::Log::Info("登陆成功" + MaskAccountId(reply.UID));
            } else {
                engine::Log::Info("创建新用户成功" + MaskAccountId(reply.UID));
                engine::PlayerPrefs::SetString(NetWorkMgr::NetWorkUIDKey, reply.UID);
                engine::PlayerPrefs::Save();
            }
            self->StartCoroutine(self->LoadingRoutine(0.2f));
        },
        // A failed login offers the same retry as a missing network.
        [self] {
            if (self) self->ShowNoNetwork();
        });
}

engine::Routine Loading::LoadingRoutine(float delay) {
    if (isInit) co_return;
    isInit = true;
    co_await engine::WaitForSeconds(delay);
    MainMgr::InitLocalData();
    if (auto* attribution = AttributionMgr::Instance()) attribution->AddEvent(AttributionEvent::Loading);

    loadSceneAsync = engine::SceneManager::LoadSceneAsync(sceneAfterLoading);
    loadSceneAsync->allowSceneActivation = false;
    auto target = [this] {
        float progress = loadSceneAsync->progress();
        return progress < 0.9f ? static_cast<float>(static_cast<int>(progress * 100)) : 100.0f;
    };
    // Once per frame, at its end: the bar rises by 1 towards its target; only once it has caught up
    // does it read the load's progress again (that frame it stands still), so each catch-up costs
    // one frame, as the loading screen has always paced. It reaches 100 before the scene may activate.
    float goal = target();
    while (!(goal >= 100 && currProgress >= 100)) {
        co_await engine::WaitForEndOfFrame();
        if (currProgress < goal) {
            currProgress += 1;
        } else {
            goal = target();
        }
    }
    AnalyticsTools::Instance().OnEventLogIn();
    loadSceneAsync->allowSceneActivation = true;
}

void Loading::Update() {
    if (progressSlider) progressSlider->SetValue(currProgress);
    if (progressText) progressText->SetText(std::to_string(static_cast<int>(currProgress)) + "%");
}
