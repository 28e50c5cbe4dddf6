#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "host/plugin.h"
#include "standin/core/blocks.h"
#include "standin/core/servers.h"

namespace standin {

/// What the instances of all handler classes can do. An operation whose slot the server left empty does nothing.
class HandlerInstance {
public:
    HandlerInstance(const HandlerInstance&) = delete;
    HandlerInstance& operator=(const HandlerInstance&) = delete;

    /// False when the activation or the creation failed, and after `Destroy`.
    explicit operator bool() const { return instance_ != nullptr; }
    void* Get() const { return instance_; }
    std::optional<ActivateResult> Activation() const { return activation_; }

    void Destroy();
    HostError CopyFrom(const HandlerInstance& source);
    HostError Load(const Bytes& data);
    SavedData Save() const;
    /// As the user reads it.
    std::string Describe() const;

    std::vector<QZItemID> UsedItems() const;
    void ChangeIDs(std::initializer_list<ItemIDChange> changes);
    void Rename(std::initializer_list<ItemRename> renames);

    void BeginRender(RenderMode mode = RenderMode::Final);
    /// Also makes it the scene's current time.
    void NewTime(double time);
    void EndRender();

    /// Activates the interface server of the same name. Answers nothing when that fails.
    std::optional<InterfaceRecord> Interface() const;
    /// The interface's form. Throws when it has none.
    FormPanel& Form() const;
    /// Opens the interface's own window.
    HostError OpenOptions() const;

    const InstanceCallbacks& Callbacks() const { return callbacks_; }
    const RenderCallbacks& RenderSlots() const { return render_; }

protected:
    HandlerInstance(const char* interfaceClass, std::string name);
    ~HandlerInstance() { Destroy(); }

    void Create(const char* serverClass, std::int32_t version, void* record, void* context);

    InstanceCallbacks callbacks_{};
    ItemCallbacks item_{};
    RenderCallbacks render_{};

private:
    const char* interfaceClass_;
    std::string name_;
    std::optional<ActivateResult> activation_;
    void* instance_ = nullptr;
};

/// One instance of a handler server, from activation and creation to destruction. `Record` is the class's record.
template <class Record>
class Handler : public HandlerInstance {
public:
    /// `context` is the node or channel that the instance is attached to.
    explicit Handler(std::string name, void* context = nullptr) : HandlerInstance{InterfaceClass(), std::move(name)} {
        record_.handler = {&callbacks_, &item_};
        if constexpr (requires { record_.render; }) record_.render = &render_;
        Create(Record::kClass, Record::kVersion, &record_, context);
    }
    Handler(std::string name, QZItemID item) : Handler{std::move(name), reinterpret_cast<void*>(item)} {}

    /// The slots of the class itself.
    const Record& Slots() const { return record_; }

private:
    static const char* InterfaceClass() {
        if constexpr (requires { Record::kInterfaceClass; }) return Record::kInterfaceClass;
        return "";
    }

    Record record_{};
};

}  // namespace standin
