// satchel_fuzz --list
// satchel_fuzz --target=NAME [--seeds=FOLDER] [libFuzzer's options, corpus folders or input files]
//
// With --seeds, the target's seeds are first written into that folder.

#include <cstdlib>
#include <iostream>
#include <span>

#include "fuzz/targets.h"
#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/core/platform.h"

namespace standin {
namespace {

const FuzzTarget* target = nullptr;

/// Every input meets a new host, so that a finding needs no input but its own.
template <class Work>
void InNewHost(const Work& work) {
    static const std::filesystem::path module = BesideProgram(SATCHEL_MODULE);
    Host host{{.threads = 2}};
    host.LoadModule(module);
    host.StartModule();
    work();

    const std::vector<std::string> violations = host.Close();
    for (const std::string& violation : violations) std::cerr << "The host reports: " << violation << '\n';
    if (!violations.empty()) std::abort();
}

void WriteSeeds(const std::filesystem::path& folder) {
    int number = 0;
    for (const Bytes& seed : target->seeds()) {
        if (!WriteBytes(folder / ("seed-" + std::to_string(++number)), seed)) Violation("a seed cannot be written");
    }
}

[[noreturn]] void ListTargets(std::ostream& out, int status) {
    for (const FuzzTarget& listed : FuzzTargets()) out << listed.name << '\n';
    std::exit(status);
}

/// libFuzzer passes over the options that begin with two dashes.
void Initialize(std::span<char*> arguments) {
    const auto option = [&](std::string_view prefix) -> const char* {
        for (const std::string_view argument : arguments) {
            if (argument.starts_with(prefix)) return argument.data() + prefix.size();
        }
        return nullptr;
    };
    if (option("--list")) ListTargets(std::cout, EXIT_SUCCESS);
    if (const char* const name = option("--target=")) target = FindFuzzTarget(name);
    if (!target) ListTargets(std::cerr << "Choose one of these with --target=NAME:\n", EXIT_FAILURE);

    // libFuzzer keeps pointers to the module's coverage counters, so it must never be unloaded. Its statics thus
    // outlive each host; what they know of a scene goes with the teardown and the shut-down.
    OpenLibrary(BesideProgram(SATCHEL_MODULE));
    if (const char* const folder = option("--seeds=")) InNewHost([folder] { WriteSeeds(folder); });
}

}  // namespace
}  // namespace standin

/// Freed memory need only stay poisoned until its input is done. More would spend the time on touching fresh pages.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    standin::Initialize({*arguments, static_cast<std::size_t>(*count)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    standin::InNewHost([&] { standin::target->run({data, data + size}); });
    return 0;
}
