#pragma once
// The engine's arithmetic. It belongs to the engine's core library (quorvane_engine_core). The whole
// engine's list is Engine.h.
//
//   math/Vector.h               Vector2, Vector3, Vector4 - 2-, 3- and 4-float vectors (left-handed, y up)
//   math/Quaternion.h           Quaternion - rotations; Euler angles in degrees
//   math/Color.h                Color - linear RGBA in [0, 1]
//   math/Rect.h                 Rect - an axis-aligned rectangle
//   math/Mathf.h                mathf::clamp, lerp, moveTowards, repeat - the scalar helpers: clamps,
//                               interpolation, approach, wrap-around
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
