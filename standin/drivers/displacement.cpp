/*
 * Displaces an object's undeformed points one at a time through the handler into `deformed`, in
 * parallel where its flags allow, then announces the change.
 */
#include "standin/drivers/displacement.h"

#include <algorithm>

#include "standin/core/threads.h"
#include "standin/core/topics.h"
#include "standin/mesh/mesh.h"

namespace standin {

void Displacement::Deform(QZItemID object, double time) {
    constexpr int kPointsPerJob = 4096;

    NewTime(time);
    const std::shared_ptr<Mesh>& mesh = FindItem(object)->mesh;
    MeshInfo* const info = HandOutMeshInfo(mesh, {}, object);
    if (!info) return;

    const int points = static_cast<int>(mesh->points.size());
    // Sized before any job runs, so that jobs write only to separate elements that already exist.
    mesh->deformed.resize(points);
    const auto displace = [&](int begin, int end) {
        for (int point = begin; point < end; ++point) {
            DisplacementAccess access{.point = PointHandle(point), .mesh = info};
            mesh->points[point].Store(access.oldPosition);
            mesh->points[point].Store(access.source);
            Slots().evaluate(Get(), &access);
            // The handler edits `source` in place, while `oldPosition` was given the same start.
            mesh->deformed[point] = Vec::From(access.source);
        }
    };
    if ((Slots().flags(Get()) & DisplacementHandler::kThreadSafe) != 0) {
        // Rounds up, so 10,000 points make 3 jobs, and the last ends at 10,000 instead of 12,288.
        ParallelFor((points + kPointsPerJob - 1) / kPointsPerJob,
                    [&](int job) { displace(job * kPointsPerJob, std::min(points, (job + 1) * kPointsPerJob)); });
    } else {
        displace(0, points);
    }
    info->release(info);

    SendMeshEvent(object);
    SendMasterEvent(MasterEventMeshChange, object);
}

}  // namespace standin
