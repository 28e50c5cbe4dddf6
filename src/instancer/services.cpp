/*
 * Looks up object records and the render camera through `services`, giving null or 0 when the
 * service is missing.
 */
#include "instancer/services.h"

namespace satchel::instancer {

const HostObject* FindObjectRecord(QZItemID item) {
    return services.objectRecords ? services.objectRecords->record(item) : nullptr;
}

QZItemID RenderCameraAt(double time) { return services.scene ? services.scene->renderCamera(time) : 0; }

}  // namespace satchel::instancer
