/*
 * Each handler passes one fixed text to NetWorkHooks::ShowTipsDebug and changes no state, so the
 * handlers may be called in any order and the readiness answers stay false.
 */
#include "services/SecondAdsMgr.h"

#include "services/NetWorkHooks.h"

void SecondAdsMgr::HandleRewardBasedVideoLoaded() {
    NetWorkHooks::ShowTipsDebug("收到基于处理奖励的视频加载事件");
}

void SecondAdsMgr::HandleRewardBasedVideoOpened() {
    NetWorkHooks::ShowTipsDebug("收到基于处理奖励的视频打开事件");
}

void SecondAdsMgr::HandleRewardBasedVideoStarted() {
    NetWorkHooks::ShowTipsDebug("收到基于处理奖励的视频启动事件");
}

void SecondAdsMgr::HandleRewardBasedVideoClosed() {
    NetWorkHooks::ShowTipsDebug("收到基于处理奖励的视频关闭事件");
}

void SecondAdsMgr::HandleRewardBasedVideoLeftApplication() {
    NetWorkHooks::ShowTipsDebug("收到HandleRewardBasedVideoLeftApplication事件");
}
