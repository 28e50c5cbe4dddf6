#pragma once

#include <cstdint>

#include "host/plugin.h"

namespace satchel {

/// The host's table or function for `Service`; null when it has none, or when there is no `lookup` to ask.
template <class Service>
auto Lookup(HostGlobalFunc lookup, const char* name = Service::kName) {
    void* const service = lookup ? lookup(name, UseMode::Acquire) : nullptr;
    if constexpr (requires { typename Service::Function; }) {
        return reinterpret_cast<typename Service::Function*>(service);
    } else {
        return static_cast<const Service*>(service);
    }
}

/// Where a looked-up service is kept.
template <class Service>
using ServicePtr = decltype(Lookup<Service>(nullptr, nullptr));

inline std::uint32_t LookupSystemID(HostGlobalFunc lookup) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(lookup(kSystemID, UseMode::Acquire)));
}

constexpr HostKind KindOf(std::uint32_t systemID) { return HostKind{systemID & 0xF0000000}; }

inline HostKind LookupHostKind(HostGlobalFunc lookup) { return KindOf(LookupSystemID(lookup)); }

constexpr bool HasScene(HostKind kind) { return kind == HostKind::Stage || kind == HostKind::RenderNode; }

}  // namespace satchel
