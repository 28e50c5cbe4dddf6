#pragma once

#include <memory>
#include <new>

namespace satchel {

/// A host handle that gives itself back through the host function it carries.
template <class Handle>
class Owned {
public:
    using Release = void (*)(Handle*);

    Owned() = default;
    /// `handle` may be null.
    Owned(Handle* handle, Release release) : handle_{handle, release} {}

    Handle* Get() const { return handle_.get(); }
    Handle* operator->() const { return handle_.get(); }
    explicit operator bool() const { return handle_ != nullptr; }

    void Reset() { handle_.reset(); }
    /// Gives up ownership, as when the host has taken the handle over or destroyed it.
    Handle* Disown() { return handle_.release(); }

private:
    std::unique_ptr<Handle, Release> handle_{nullptr, nullptr};
};

/// For a handle that its user cannot do without: the host's refusal becomes the out-of-memory exception, which unwinds
/// what was built so far and which `Callback` reports as failure.
template <class Handle>
Handle* Required(Handle* handle) {
    if (!handle) throw std::bad_alloc{};
    return handle;
}

}  // namespace satchel
