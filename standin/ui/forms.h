#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/forms.h"
#include "standin/core/geometry.h"
#include "standin/core/ledger.h"

struct SheetCallbacks;
struct VParm;

namespace standin {

/// A control, a value, a group or the form itself, as tables and hints have described it.
struct FormElement {
    struct FileRequest {
        FileRequestKind kind;
        std::string title;
        std::string pattern;
    };
    struct EnableRule {
        FormID controller;
        std::vector<std::int32_t> map;
    };

    std::string label;
    std::string controlClass;
    std::string dataType;
    void* data = nullptr;
    std::variant<std::int32_t, double, std::string> held;  ///< In a dialog.

    FormID container = 0;
    std::vector<FormID> members;
    FormID selector = 0;  ///< Of a stack.
    std::vector<EnableRule> enableRules;

    std::vector<std::string> choices;
    FormCountFunc count = nullptr;
    FormNameFunc name = nullptr;
    FormButtonFunc press = nullptr;
    const SheetCallbacks* sheet = nullptr;
    std::int32_t sheetColumns = 0;
    std::optional<FileRequest> fileRequest;
    std::optional<double> minimum;
    std::optional<double> maximum;
    bool clampsBelow = false;
    bool clampsAbove = false;
};

}  // namespace standin

/// Its functions are what a user sees and does. Working a control that is hidden or disabled is a violation.
struct FormPanel : standin::Tracked {
    static constexpr const char* kKind = "form";

    std::string Title() const { return Label(0); }
    std::string Label(FormID id) const { return elements.at(id).label; }
    /// The controls that show, on whichever tab, in the order in which they were added.
    std::vector<FormID> VisibleControls() const;
    bool IsVisible(FormID id) const;
    bool IsEnabled(FormID id) const;
    std::vector<std::string> Choices(FormID id) const;

    bool HasValue(FormID id) const { return Read(id) != nullptr; }
    /// These throw when the control shows no value.
    std::int32_t Integer(FormID id) const;
    double Number(FormID id) const;
    std::string Text(FormID id) const;
    VParm& Parameter(FormID id) const;

    /// Enters a number, a choice or a check mark into a control of any numeric class, within its limits.
    void Set(FormID id, double value);
    void Set(FormID id, standin::Vec value);
    void Set(FormID id, const std::string& text);
    /// Picks the choice that reads so. Throws when there is none.
    void Choose(FormID id, std::string_view choice);
    void Press(FormID id);
    /// The host destroys the form, as when its window goes.
    void Close();

    /// What the form reads for a value: see `FormEntry`.
    const void* Read(FormID id) const;
    void Write(FormID id, const void* value);
    bool CanWork(FormID id) const;

    FormKind kind = FormKind::View;
    std::map<FormID, standin::FormElement> elements{{0, {}}};
    std::vector<FormID> controls;
    void* instance = nullptr;
    FormGetFunc get = nullptr;
    FormSetFunc set = nullptr;
    FormChangeFunc onChange = nullptr;
    FormDestroyFunc onDestroy = nullptr;
};

namespace standin {

/// Queues what the user does with the next form that is posted: `answer` works it and says whether to confirm.
void OnNextDialog(std::function<bool(FormPanel&)> answer);

}  // namespace standin
