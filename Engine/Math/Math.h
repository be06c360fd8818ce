#pragma once
// All engine math types (without glm; see GlmConvert.h for conversions).
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
