#pragma once

#include <memory>
#include <mutex>

#include "spatialquery/service.h"

namespace satchel::spatialquery {

/// The module's one service, which may not exist, and the service lock for as long as this object lives. The lock
/// admits its holder again, because the host calls back from within the service's questions.
class LockedService {
public:
    LockedService();

    explicit operator bool() const { return service_ != nullptr; }
    SpatialQueryService& operator*() const { return *service_; }
    SpatialQueryService* operator->() const { return service_.get(); }

    void Create();
    void Destroy() { service_.reset(); }

private:
    std::lock_guard<std::recursive_mutex> lock_;
    std::unique_ptr<SpatialQueryService>& service_;
};

}  // namespace satchel::spatialquery
