#pragma once
// The object templates of the table, built in code: balls ("Prefabs/Ball/Ball_0" to "Ball_16"), the
// follow marker, trails and the ball highlight; the table controllers and models of every table row,
// the rooms ("Prefabs/Field/Field_1" to "_3"); the obstacles ("Prefabs/Obstacle/Obstacle_1" to "_5");
// the cues, guide lines and power slider (CueTemplates.h); the touch controls (TouchTemplates.h).
// Also registers the engine's texture and material loaders, which the table skins use.

namespace engine {
class GameObject;
}  // namespace engine

// Registers them all (once per process; later calls do nothing).
void RegisterTableTemplates();

// The three groups, for RegisterTableTemplates.
void RegisterBallTemplates();
void RegisterTableModelTemplates();
void RegisterObstacleTemplates();
// The ring target's obstacle (type 5) as the table draws it; the ring modes register the template
// again with their own components added.
engine::GameObject* BuildRingObstacle();
