/*
 * Looks through a record shot by shot and stops at the first fault it finds. ShotFault names what
 * is wrong with one shot, and IsPlayable puts the shot's number in front of it for the caller's
 * log. An empty string means no fault, so a fault text must not be empty.
 */
#include "stages/replay/VideoDataCheck.h"

#include <cmath>

#include "engine/text/Format.h"
#include "hud/config/VideoData.h"
#include "table/TableBuilder.h"

namespace VideoDataCheck {

namespace {

bool Finite(const WholeDefine::Point3& p) {
    return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z());
}

// Why the shot cannot be played, or "" when it can.
std::string ShotFault(const BoutOperate& shot) {
    if (!Finite(shot.PowDire) || !std::isfinite(shot.Point.X()) || !std::isfinite(shot.Point.Y()))
        return "its aim or hit point is not a number";
    bool cueBall = false;
    for (const auto& ball : shot.BallList) {
        if (!ball) return "it holds an empty ball";
        // A potted ball may lie anywhere below the table, but not nowhere.
        if (!Finite(ball->Point) || !Finite(ball->Rotate))
            return engine::text::Format("ball {0} has a place that is not a number", ball->ID);
        // The finite checks come first, so the placing test and its message deal with real
        // numbers.
        if (!TableBuilder::IsPlaceable(*ball))
            return engine::text::Format("ball {0} lies off the table at ({1}, {2})", ball->ID,
                                        ball->Point.X(), ball->Point.Z());
        // The cue ball is number 0; a potted one does not count.
        cueBall = cueBall || (ball->Number == 0 && !ball->IntoBag);
    }
    return cueBall ? "" : "it has no cue ball on the table";
}

}  // namespace

bool IsPlayable(const VideoData& video, std::string& why) {
    if (video.BoutOperateList.empty()) {
        why = "it holds no shot";
        return false;
    }
    for (size_t shot = 0; shot < video.BoutOperateList.size(); ++shot) {
        const std::string fault = ShotFault(video.BoutOperateList[shot]);
        if (fault.empty()) continue;
        // Shots are counted from 1 in the text, so index 0 reads as shot 1.
        why = "shot " + std::to_string(shot + 1) + ": " + fault;
        return false;
    }
    return true;
}

}  // namespace VideoDataCheck
