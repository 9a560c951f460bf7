#include "services/SecondAdsMgr.h"

#include "services/AdsHooks.h"

void SecondAdsMgr::HandleRewardBasedVideoLoaded() {
    AdsHooks::ShowTipsDebug("收到基于处理奖励的视频加载事件");
}

void SecondAdsMgr::HandleRewardBasedVideoOpened() {
    AdsHooks::ShowTipsDebug("收到基于处理奖励的视频打开事件");
}

void SecondAdsMgr::HandleRewardBasedVideoStarted() {
    AdsHooks::ShowTipsDebug("收到基于处理奖励的视频启动事件");
}

void SecondAdsMgr::HandleRewardBasedVideoClosed() {
    AdsHooks::ShowTipsDebug("收到基于处理奖励的视频关闭事件");
}

void SecondAdsMgr::HandleRewardBasedVideoLeftApplication() {
    AdsHooks::ShowTipsDebug("收到HandleRewardBasedVideoLeftApplication事件");
}
