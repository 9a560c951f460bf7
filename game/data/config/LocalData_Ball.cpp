/*
 * Picks a free place for a ball by probing the physics scene along one line, and maps ball numbers
 * to colours. Neither method keeps state, so the answer depends only on the arguments and the
 * colliders present at that moment.
 */
#include "data/config/LocalData_Ball.h"

#include <array>

#include "engine/physics/Physics.h"

engine::Vector3 LocalData_Ball::FindFreeSpot(float x) const {
    // The order is the preference: the centre first, then outwards on the positive side, then the
    // negative. Steps of 1 equal the ball's diameter (2 * 0.5). With z = 0 and 1 taken, the result
    // is z = 2.
    static constexpr std::array<int, 13> Rows = {0, 1, 2, 3, 4, 5, 6, -1, -2, -3, -4, -5, -6};
    for (int z : Rows) {
        engine::Vector3 spot(x, 0.0f, static_cast<float>(z));
        if (!engine::Physics::CheckSphere(spot, Radius, BallLayerMask)) return spot;
    }
    // This fallback is not probed, so a ball may already be there.
    return engine::Vector3(0.0f, 0.0f, 0.0f);
}

engine::Color32 LocalData_Ball::GetBallColor(int number) {
    // Numbers 8 apart share a colour, such as 3 and 11; 8 itself falls to the default.
    switch (number) {
        case 1:
        case 9:
            return {252, 186, 0, 128};
        case 2:
        case 10:
            return {0, 76, 156, 128};
        case 3:
        case 11:
            return {255, 0, 0, 128};
        case 4:
        case 12:
            return {86, 28, 136, 128};
        case 5:
        case 13:
            return {250, 89, 20, 128};
        case 6:
        case 14:
            return {0, 255, 0, 128};
        case 7:
        case 15:
            return {148, 28, 37, 128};
        default:
            return {255, 255, 255, 128};
    }
}
