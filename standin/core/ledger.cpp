/*
 * Owns tracked objects until the ledger closes and gathers violations, adding one line for each
 * kind of handle never released.
 */
#include "standin/core/ledger.h"

#include <map>
#include <mutex>

#include "standin/core/log.h"

namespace standin {
namespace {

struct Entry {
    std::unique_ptr<Tracked> object;
    const char* leakName;
};

std::mutex mutex;
std::vector<Entry> entries;
Log<> violations;
Fault allocationFault;

}  // namespace

void Violation(std::string what) { violations.Add(std::move(what)); }

std::vector<std::string> TakeViolations() { return violations.Take(); }

Fault& AllocationFault() { return allocationFault; }

// Disarms a fault left over from an earlier host, since it is a plain global and not made afresh.
void OpenLedger() { allocationFault.Cancel(); }

std::vector<std::string> CloseLedger() {
    std::map<std::string, int> leaks;
    // The exchanged list lives until the loop ends, and the objects are freed with it. No lock is
    // taken, so other threads must have stopped creating handles.
    for (const Entry& entry : std::exchange(entries, {})) {
        if (entry.leakName && !entry.object->IsReleased()) ++leaks[entry.leakName];
    }
    // Three unreleased caches give a single "leaked file-system cache: 3".
    for (const auto& [name, count] : leaks) Violation("leaked " + name + ": " + std::to_string(count));
    return TakeViolations();
}

void EnterInLedger(std::unique_ptr<Tracked> object, const char* leakName) {
    const std::lock_guard lock{mutex};
    entries.push_back({std::move(object), leakName});
}

}  // namespace standin
