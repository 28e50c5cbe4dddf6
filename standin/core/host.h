#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/plugin.h"

namespace standin {

struct HostOptions {
    HostKind kind = HostKind::Stage;
    int threads = 4;
    std::set<std::string, std::less<>> withheld{};  ///< Services that lookups do not find.
    /// What the user reads for a localisation key, by key and context. A key without one reads as itself.
    std::map<std::pair<std::string, std::string>, std::string> translations{};
};

/// The application. The toolkit's functions take no context, so a process has one host at a time, and everything else
/// in this namespace acts on it.
class Host {
public:
    explicit Host(HostOptions options = {});
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    /// Loads the module without starting it. Throws when it cannot.
    void LoadModule(const std::filesystem::path& file);
    /// One of the module's exports, or null.
    template <class Function>
    Function* Export(const char* name) const {
        return reinterpret_cast<Function*>(FindExport(name));
    }
    void StartModule();
    void StopModule();
    /// Stops the module first if it is running.
    void UnloadModule();

    /// Ends the application and answers every rule that the module broke, leaks included.
    std::vector<std::string> Close();

private:
    using AnyFunction = void (*)();
    AnyFunction FindExport(const char* name) const;

    void* module_ = nullptr;
    bool started_ = false;
    bool closed_ = false;
};

/// The options of the host that exists. They may be changed while no other thread is using it.
HostOptions& Options();

class PerHostBase {
public:
    PerHostBase(const PerHostBase&) = delete;
    PerHostBase& operator=(const PerHostBase&) = delete;

protected:
    PerHostBase();
    ~PerHostBase() = default;

private:
    friend class Host;
    virtual void Create() = 0;
    virtual void CloseScene() = 0;
    virtual void BeforeUnload() = 0;
    virtual void Audit() = 0;
    virtual void Destroy() = 0;
};

/// The state of one service: a static object whose content every host makes afresh. If `State` has a `CloseScene()`,
/// that runs before the module is stopped. If it has a `BeforeUnload()`, that runs whenever the module is about to be
/// unloaded. If it has an `Audit()`, that runs once the module is gone.
template <class State>
class PerHost final : public PerHostBase {
public:
    State* operator->() const { return state_.get(); }
    State& operator*() const { return *state_; }

private:
    void Create() override { state_ = std::make_unique<State>(); }
    void CloseScene() override {
        if constexpr (requires { state_->CloseScene(); }) state_->CloseScene();
    }
    void BeforeUnload() override {
        if constexpr (requires { state_->BeforeUnload(); }) state_->BeforeUnload();
    }
    void Audit() override {
        if constexpr (requires { state_->Audit(); }) state_->Audit();
    }
    void Destroy() override { state_.reset(); }

    std::unique_ptr<State> state_;
};

}  // namespace standin
