#include "support/form.h"

namespace satchel {
namespace {

/// A host has one form service, so that of the latest view serves the callbacks of them all. [main thread]
const FormFuncs* viewFuncs = nullptr;

/// The control table or the data table, as `type` picks, with its terminator. Empty without rows.
std::vector<FormEntry> TableOf(std::span<const FormRow> rows, const char* FormRow::*type) {
    std::vector<FormEntry> table;
    for (const FormRow& row : rows) {
        if (row.*type) table.push_back({row.id, row.label, row.*type});
    }
    if (!table.empty()) table.emplace_back();
    return table;
}

const FormEntry* OrNull(const std::vector<FormEntry>& table) { return table.empty() ? nullptr : table.data(); }

}  // namespace

Hints& Hints::List(std::span<const FormID> ids) {
    words_.insert(words_.end() - 1, ids.begin(), ids.end());
    words_.push_back(0);
    return *this;
}

Form::Form(const FormFuncs* funcs, FormKind kind, std::span<const FormRow> rows, const Hints& hints, FormGetFunc get,
           FormSetFunc set)
    : funcs_{funcs} {
    if (!funcs) return;
    panel_ = {funcs->create(kind, OrNull(TableOf(rows, &FormRow::controlClass))), funcs->destroy};
    if (!panel_) return;
    funcs->describe(Get(), OrNull(TableOf(rows, &FormRow::dataType)), get, set);
    funcs->hint(Get(), 0, hints.Words());
}

Form Form::View(const FormFuncs* funcs, std::span<const FormRow> rows, const Hints& hints, void* instance,
                FormGetFunc get, FormSetFunc set) {
    Form form{funcs, FormKind::View, rows, hints, get, set};
    if (form) {
        viewFuncs = funcs;
        funcs->setInstance(form.Get(), instance);
        form.Bind(0, instance);
    }
    return form;
}

Form Form::Dialog(const FormFuncs* funcs, std::span<const FormRow> rows, const Hints& hints) {
    return {funcs, FormKind::Dialog, rows, hints, nullptr, nullptr};
}

void* detail::InstanceOfView(FormPanel* panel) { return viewFuncs->data(panel, 0); }

}  // namespace satchel
