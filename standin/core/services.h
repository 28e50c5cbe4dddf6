#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/plugin.h"

namespace standin {

/// Which host kinds have a service. A `HostKind::Catalogue` has none.
enum class Needs { Nothing, Scene, Interface };

/// A static object that makes a service known to lookups.
class Offer {
public:
    /// `provide` is asked at every lookup.
    Offer(const char* name, Needs needs, std::function<const void*()> provide);

    template <class Table>
    explicit Offer(const Table& table, Needs needs = Needs::Nothing)
        : Offer{Table::kName, needs, [&table] { return &table; }} {}

    /// A service that is one function.
    template <class Service>
    static Offer Function(typename Service::Function* function, Needs needs = Needs::Nothing) {
        return {Service::kName, needs, [function] { return reinterpret_cast<const void*>(function); }};
    }
};

/// The names of all services of the host itself.
std::vector<std::string> ServiceNames();

/// The names of the services that were given back so far, which are then forgotten.
std::vector<std::string> TakeServicesGivenBack();

/// A table of the host, or of a Global that a server provides; null when there is none.
template <class Table>
const Table* FindService(const char* name = Table::kName) {
    return static_cast<const Table*>(HostFindGlobal(name, UseMode::Acquire));
}

}  // namespace standin
