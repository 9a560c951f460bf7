/*
 * Counts how often each shot was tried from one table position and derives the next force from
 * that count. Queries pass through OnTable first, which forgets the counts once a ball has moved
 * or been potted.
 */
#include "ai/player/AIShotMemory.h"

#include <algorithm>

#include "match/GameCtl.h"
#include "table/balls/BallCtlBase.h"

using engine::Vector3;

namespace {

// Balls at rest that nothing touched keep their positions exactly; a thousandth is no movement.
constexpr float kSame = 1e-3f;

}  // namespace

// Keeps the match's order, because OnTable compares entries by index.
std::vector<AIShotMemory::BallState> AIShotMemory::TableNow() {
    std::vector<BallState> now;
    GameCtl* game = GameCtl::Instance();
    if (!game) return now;
    for (const auto& ball : game->AllBallCtlList)
        if (ball && ball->Ball()) now.push_back({ball->transform()->position(), ball->Ball()->IntoBag});
    return now;
}

void AIShotMemory::Clear() {
    table.clear();
    tried.clear();
}

void AIShotMemory::OnTable(const std::vector<BallState>& now) {
    // An empty snapshot never counts as the same table, so nothing is remembered without balls.
    bool same = !now.empty() && now.size() == table.size();
    for (size_t i = 0; same && i < now.size(); ++i)
        same = now[i].potted == table[i].potted && Vector3::Distance(now[i].pos, table[i].pos) < kSame;
    if (same) return;
    table = now;
    tried.clear();
}

// Matches the force first requested, not the raised one, so callers must repeat the same request.
AIShotMemory::Tried* AIShotMemory::Find(const Vector3& dir, float force) {
    for (Tried& shot : tried)
        if (shot.force == force && Vector3::Distance(shot.dir, dir) < kSame) return &shot;
    return nullptr;
}

int AIShotMemory::TimesPlayed(const std::vector<BallState>& now, const Vector3& dir, float force) {
    OnTable(now);
    const Tried* shot = Find(dir, force);
    return shot ? shot->times : 0;
}

bool AIShotMemory::Exhausted(const std::vector<BallState>& now, const Vector3& dir, float force) {
    const int times = TimesPlayed(now, dir, force);
    // A shot requested at 60 is played at 60, 80 and 100; after three tries 60 + 20 * 2 reaches
    // 100 and it is exhausted.
    return times > 0 && force + kForceStep * static_cast<float>(times - 1) >= kMaxForce;
}

float AIShotMemory::Play(const std::vector<BallState>& now, const Vector3& dir, float force) {
    const int times = TimesPlayed(now, dir, force);
    if (Tried* shot = Find(dir, force))
        ++shot->times;
    else
        tried.push_back({dir, force, 1});
    return std::min(kMaxForce, force + kForceStep * static_cast<float>(times));
}
