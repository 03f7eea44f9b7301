#pragma once
// Frame timing as the game reads it. Each scene keeps its own (Scene::time()), filled by its frame
// loop; game code reads engine::time(), the current scene's. Without a current scene it reads a
// spare Time that no frame loop advances.
namespace engine {

struct Time {
  float deltaTime = 0;                   // scaled duration of this frame, seconds
  float unscaledDeltaTime = 0;           // real duration of this frame, seconds
  float time = 0;                        // scaled seconds since the loop started
  float unscaledTime = 0;                // real seconds since the loop started
  float timeScale = 1;                   // 0 pauses scaled time
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long
  int targetFrameRate = 60;              // cap for the window loop; <= 0 means uncapped
  int frameCount = 0;                    // frames started so far
};

Time& time();

}  // namespace engine
