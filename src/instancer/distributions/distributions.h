#pragma once

#include <span>

#include "instancer/choices.h"
#include "instancer/worker.h"

// Each distribution places the instances of one worker's block, for one time sample.
namespace satchel::instancer {

void DistributeItem(WorkerContext& worker);
void DistributePoints(WorkerContext& worker);
void DistributePolygons(WorkerContext& worker);
void DistributeParticles(WorkerContext& worker);
void DistributeSurface(WorkerContext& worker);
void DistributeRectangleArray(WorkerContext& worker);
void DistributeRadialArray(WorkerContext& worker);
void DistributeMotionPath(WorkerContext& worker);
void DistributeSpline(WorkerContext& worker);

inline constexpr DistributionWorker kDistributions[Distribution::kCount] = {
    DistributeItem,           DistributePoints,      DistributePolygons,   DistributeParticles, DistributeSurface,
    DistributeRectangleArray, DistributeRadialArray, DistributeMotionPath, DistributeSpline};

/// The element index of a spot that lies on no point or polygon.
inline constexpr double kNoElement = -1;

/// The list lasts until the host is next asked for one. [main thread]
std::span<ParticleSystem* const> FindParticleSystems(QZItemID item);
std::uint32_t CountLiveParticles(std::span<ParticleSystem* const> systems);

}  // namespace satchel::instancer
