#pragma once
// The course viewer (scene "Scenes/CourseViewer"): creates the playfield and the managers the
// way the loader does, builds one stage through the race engine's course generation, and glides a plain
// camera in the race camera's menu pose down the course and round again. The stage is `--stage N` on the
// command line (N counts from 1), handed over as the launch option "stage".
#include "engine/scene/SceneObject.h"

class clCourseViewer : public engine::Component {
 public:
  engine::Ref<engine::Transform> pCamera;  // the camera to glide (template)
  float pSpeed = 9.0f;                     // world units per second down the course
  engine::Ref<engine::SceneObject> pCourse;

  int pStage = 0;  // stage index being shown
  float pTravel = 0;

  // Builds stage index aStage through the race's own course generation. Returns the number of
  // course objects placed.
  static int mBuildStage(int aStage);
  // The menu pose of the race camera, moved aTravel units down the course.
  static void mPlaceCamera(engine::Transform& aCamera, float aTravel);

 protected:
  void onStart() override;
  void onLateUpdate() override;
};
