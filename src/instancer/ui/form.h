#pragma once

#include "instancer/ui/selection.h"
#include "support/form.h"

namespace satchel::instancer {

/// The settings of a generator and of its selected entries. It is blank while no entry is selected.
class InstancerForm {
public:
    /// Throws when the host refuses.
    explicit InstancerForm(Selection& selection);
    InstancerForm(const InstancerForm&) = delete;
    InstancerForm& operator=(const InstancerForm&) = delete;

    /// Null once the host has destroyed it.
    FormPanel* Get() const { return Panel.Get(); }
    void Refresh() const { Panel.Refresh(); }

private:
    Form BuildForm();

    const void* FormGet(FormID id);
    FormSetResult FormSet(FormID id, const void* value);
    void FormDestroyed() { Panel.Forget(); }
    static void FormChanged(FormPanel* panel, FormID control, FormID value, FormEvent event);
    static void EditNodes(FormPanel* panel);

    Selection& selection_;
    /// From the first change on, a control shows no value while a node drives it.
    bool FormLive = false;
    Form Panel;
};

}  // namespace satchel::instancer
