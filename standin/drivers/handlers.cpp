/*
 * Drives one server instance through the callback tables that come with its activation. `Create`
 * activates the server and makes the instance, the later calls hand `instance_` to whichever slots
 * are present, and `Destroy` ends it. The interface is activated anew for each question, under the
 * same name as the handler.
 */
#include "standin/drivers/handlers.h"

#include <stdexcept>
#include <utility>

#include "standin/scene/scene.h"
#include "standin/ui/display.h"

namespace standin {
namespace {

// Copies the entries and appends a value-initialised one that marks the end, so two changes become
// a list of three.
template <class Entry>
std::vector<Entry> Terminated(std::initializer_list<Entry> entries) {
    std::vector<Entry> list{entries};
    list.emplace_back();
    return list;
}

}  // namespace

HandlerInstance::HandlerInstance(const char* interfaceClass, std::string name)
    : interfaceClass_{interfaceClass}, name_{std::move(name)} {}

void HandlerInstance::Create(const char* serverClass, std::int32_t version, void* record, void* context) {
    activation_ = Activate(serverClass, name_, version, record);
    // The `create` slot is used only after a ready activation; otherwise `instance_` stays null.
    if (activation_ != ActivateResult::Ready) return;
    HostError error = nullptr;
    try {
        instance_ = callbacks_.create(callbacks_.privateData, context, &error);
    } catch (const std::bad_alloc&) {
        // Running out of memory counts as a failed creation; other exceptions pass through.
        instance_ = nullptr;
    }
}

void HandlerInstance::Destroy() {
    // The member is cleared before the callback runs, so a second call, such as the one from the
    // base destructor, does nothing.
    if (instance_) callbacks_.destroy(std::exchange(instance_, nullptr));
}

HostError HandlerInstance::CopyFrom(const HandlerInstance& source) {
    return callbacks_.copy ? callbacks_.copy(instance_, source.instance_) : nullptr;
}

HostError HandlerInstance::Load(const Bytes& data) {
    const LoadChannel channel{data};
    return callbacks_.load ? callbacks_.load(instance_, &channel.State()) : nullptr;
}

SavedData HandlerInstance::Save() const {
    const SaveChannel channel;
    if (callbacks_.save) callbacks_.save(instance_, &channel.State());
    return channel.Result();
}

std::string HandlerInstance::Describe() const {
    return Shown(callbacks_.describe ? callbacks_.describe(instance_) : nullptr);
}

std::vector<QZItemID> HandlerInstance::UsedItems() const {
    std::vector<QZItemID> items;
    // A null list and a leading 0 both give no items; the 0 ID ends the list.
    for (const QZItemID* item = item_.useItems ? item_.useItems(instance_) : nullptr; item && *item; ++item) {
        items.push_back(*item);
    }
    return items;
}

void HandlerInstance::ChangeIDs(std::initializer_list<ItemIDChange> changes) {
    // The temporary list lives until the call returns, no longer.
    if (item_.changeIDs) item_.changeIDs(instance_, Terminated(changes).data());
}

void HandlerInstance::Rename(std::initializer_list<ItemRename> renames) {
    if (item_.rename) item_.rename(instance_, Terminated(renames).data());
}

void HandlerInstance::BeginRender(RenderMode mode) {
    if (render_.init) render_.init(instance_, mode);
}

void HandlerInstance::NewTime(double time) {
    // The time is set first, because the frame passed on is read from the scene's current time.
    SetTime(time);
    if (render_.newTime) render_.newTime(instance_, CurrentTime().frame, time);
}

void HandlerInstance::EndRender() {
    if (render_.cleanup) render_.cleanup(instance_);
}

std::optional<InterfaceRecord> HandlerInstance::Interface() const {
    InterfaceRecord record{.instance = instance_};
    if (Activate(interfaceClass_, name_, InterfaceRecord::kVersion, &record) != ActivateResult::Ready) return {};
    return record;
}

FormPanel& HandlerInstance::Form() const {
    const auto record = Interface();
    if (!record || !record->panel) throw std::out_of_range{"No form of " + name_};
    return *record->panel;
}

HostError HandlerInstance::OpenOptions() const {
    const auto record = Interface();
    return record && record->options ? record->options(instance_) : "The server has no options window";
}

}  // namespace standin
