#pragma once

#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "host/forms.h"
#include "support/owned.h"

namespace satchel {

/// A control and the value behind it. A row without a class is a value that only enable rules and stacks read.
struct FormRow {
    FormID id;
    const char* label;
    const char* controlClass;
    const char* dataType;
};

/// Builds a hint list. What its pointers name must live until the list has been handed to a `Form`.
class Hints {
public:
    using IDs = std::initializer_list<FormID>;

    Hints& Title(const char* text) { return Label(0, text); }
    Hints& Label(FormID id, const char* text) { return Add(HintTag::Label, id, text, 0); }
    Hints& Control(FormID id, const char* controlClass) { return Add(HintTag::AddControl, id, controlClass, id); }
    Hints& OnChange(FormChangeFunc notify) { return Add(HintTag::OnChange, notify); }
    Hints& OnDestroy(FormDestroyFunc notify) { return Add(HintTag::OnDestroy, notify, 0); }
    Hints& Button(FormID id, FormButtonFunc press) { return Add(HintTag::Button, id, press); }
    /// `texts` ends with null.
    Hints& Choices(FormID id, const char* const* texts) { return Add(HintTag::Choices, id, texts, 0); }
    Hints& Popup(FormID id, FormCountFunc count, FormNameFunc name) { return Add(HintTag::Popup, id, count, name); }
    Hints& FileRequest(FormID id, FileRequestKind kind, const char* title, const char* pattern) {
        return Add(HintTag::FileRequest, id, kind, title, pattern, 0);
    }
    Hints& AtLeast(FormID id, std::int32_t minimum) {
        return Add(HintTag::Minimum, id, minimum).Add(HintTag::Clamp, id, true, false);
    }
    Hints& Range(FormID id, std::int32_t minimum, std::int32_t maximum) {
        return Add(HintTag::Minimum, id, minimum)
            .Add(HintTag::Maximum, id, maximum)
            .Add(HintTag::Clamp, id, true, true);
    }
    /// `map` ends with `kEnableMapEnd`.
    Hints& Enable(FormID controller, const std::int32_t* map, IDs ids) {
        return Add(HintTag::Enable, controller, 0, 0, map).List(ids);
    }
    Hints& Group(FormID id, IDs members) { return Add(HintTag::Group, id).List(members); }
    Hints& Stack(FormID id, FormID selector, IDs groups) { return Add(HintTag::Stack, id, selector, 0).List(groups); }
    Hints& Tabs(FormID id, IDs groups) { return Add(HintTag::Tabs, id).List(groups); }

    /// Any hint, with the arguments that its tag lists.
    template <class... Arguments>
    Hints& Add(HintTag tag, Arguments... arguments) {
        words_.insert(words_.end() - 1, {Word(tag), Word(arguments)...});
        return *this;
    }
    /// The IDs that follow the arguments of the hint just added.
    Hints& List(std::span<const FormID> ids);

    const HintWord* Words() const { return words_.data(); }

private:
    template <class Value>
    static HintWord Word(Value value) {
        if constexpr (std::is_pointer_v<Value>) {
            return reinterpret_cast<HintWord>(value);
        } else {
            return static_cast<HintWord>(value);
        }
    }

    std::vector<HintWord> words_{0};
};

/// Enable maps for a controller that is a check box, or whose first choice means "none".
inline constexpr std::int32_t kEnabledWhileZero[] = {1, 0, kEnableMapEnd};
inline constexpr std::int32_t kEnabledWhileOne[] = {0, 1, kEnableMapEnd};

/// A form of the host. It is false, and may only be assigned to or refreshed, when it could not be made.
class Form {
public:
    Form() = default;
    Form(Form&&) = default;
    Form& operator=(Form&&) = default;
    // Reset, unlike destruction, lets go of the handle before the destroy notice arrives and calls `Forget`.
    ~Form() { panel_.Reset(); }

    /// A form that shows `instance` through `get` and `set`. `instance` is also what the destroy notice receives, and
    /// what `FormInstance` answers. `funcs` may be null, and `rows` empty when hints add the controls.
    static Form View(const FormFuncs* funcs, std::span<const FormRow> rows, const Hints& hints, void* instance,
                     FormGetFunc get, FormSetFunc set);
    /// A modal form that holds its values itself. `funcs` may be null.
    static Form Dialog(const FormFuncs* funcs, std::span<const FormRow> rows, const Hints& hints);

    FormPanel* Get() const { return panel_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Gives a popup or a sheet the data that its callbacks receive.
    void Bind(FormID id, void* data) { funcs_->setData(Get(), id, data); }
    void Refresh() const {
        if (panel_) funcs_->refresh(Get());
    }
    /// For the destroy notice: the host has destroyed the form.
    void Forget() { panel_.Disown(); }

    bool Post() { return funcs_->post(Get()); }
    void Set(FormID id, std::int32_t value) { funcs_->setValue(Get(), id, &value); }
    void Set(FormID id, double value) { funcs_->setValue(Get(), id, &value); }
    void Set(FormID id, const char* text) { funcs_->setValue(Get(), id, text); }
    std::int32_t Integer(FormID id) const { return *static_cast<const std::int32_t*>(funcs_->value(Get(), id)); }
    double Number(FormID id) const { return *static_cast<const double*>(funcs_->value(Get(), id)); }
    const char* Text(FormID id) const { return static_cast<const char*>(funcs_->value(Get(), id)); }

private:
    Form(const FormFuncs* funcs, FormKind kind, std::span<const FormRow> rows, const Hints& hints, FormGetFunc get,
         FormSetFunc set);

    const FormFuncs* funcs_ = nullptr;
    Owned<FormPanel> panel_;
};

namespace detail {
void* InstanceOfView(FormPanel* panel);
}

/// The instance of a view, for the callbacks that receive only the panel.
template <class Instance>
Instance* FormInstance(FormPanel* panel) {
    return static_cast<Instance*>(detail::InstanceOfView(panel));
}

/// For a get callback whose instance does not hold the value in the form's type. The host reads it before it asks for
/// another.
template <class Value>
const Value* Lend(Value value) {
    static Value lent;
    lent = value;
    return &lent;
}

}  // namespace satchel
