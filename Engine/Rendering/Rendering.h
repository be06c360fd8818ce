#pragma once
// The rendering data side of the engine: meshes, materials, renderers,
// lights, cameras, particles and the per-scene registry the renderer reads.
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderRegistry.h"
#include "Engine/Rendering/RenderSettings.h"
