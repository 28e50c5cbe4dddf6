#include "standin/ui/panel_controls.h"

#include <algorithm>
#include <sstream>

#include "standin/core/lists.h"
#include "standin/ui/display.h"
#include "standin/ui/forms.h"
#include "standin/ui/panels.h"

namespace standin {
namespace {

constexpr int kRowHeight = 19;
constexpr int kFieldWidth = 80;
constexpr int kSliderThickness = 15;
constexpr int kFormWidth = 300;

constexpr std::int32_t kExpanded = 1;
constexpr std::int32_t kCollapsed = 2;

using TypeAndKind = std::pair<std::string_view, ControlKind>;

constexpr TypeAndKind kTypes[] = {{"EditControl", ControlKind::Text},
                                  {"NumControl", ControlKind::Integer},
                                  {"FloatControl", ControlKind::Number},
                                  {"BoolControl", ControlKind::Boolean},
                                  {"ButtonControl", ControlKind::Integer},
                                  {"ButtonControl", ControlKind::Area},
                                  {"BoolButtonControl", ControlKind::Area},
                                  {"BorderControl", ControlKind::Area},
                                  {"HSlideControl", ControlKind::Slider},
                                  {"VSlideControl", ControlKind::Slider},
                                  {"PopupControl", ControlKind::Choice},
                                  {"CustomPopupControl", ControlKind::LiveChoice},
                                  {"XPanelControl", ControlKind::Form},
                                  {"TreeControl", ControlKind::Tree},
                                  {"MultiListBoxControl", ControlKind::ColumnList}};

int WidthOf(const std::string& text) { return static_cast<int>(DispTextWidth(text.c_str())); }

PixelBox NaturalSize(const PanelControl& control) {
    const ControlDescription& asked = control.description;
    const int label = WidthOf(control.label);
    const auto sized = [](int width, int height) { return PixelBox{0, 0, width, height}; };
    if (control.type == "VSlideControl") return sized(kSliderThickness, asked.width);
    if (control.type == "BorderControl") return sized(asked.width, asked.height);
    if (control.type.ends_with("ButtonControl")) return sized(asked.width > 0 ? asked.width : label + 8, kRowHeight);
    switch (asked.kind) {
        case ControlKind::Text: return sized(label + asked.width * kCharacterWidth, kRowHeight);
        case ControlKind::Form: return sized(kFormWidth, kRowHeight * static_cast<int>(asked.form->controls.size()));
        case ControlKind::ColumnList: return sized(asked.width, kRowHeight * (asked.height + 1));
        default: return sized(asked.width > 0 ? asked.width : label + kFieldWidth, std::max(asked.height, kRowHeight));
    }
}

/// Null for a tag that holds no integer.
std::int32_t* IntegerAt(PanelControl& control, ControlTag tag) {
    switch (tag) {
        case ControlTag::X: return &control.box.x;
        case ControlTag::Y: return &control.box.y;
        case ControlTag::Width: return &control.box.width;
        case ControlTag::Height: return &control.box.height;
        case ControlTag::Value: return &control.integer;
        case ControlTag::Minimum: return &control.description.minimum;
        case ControlTag::Maximum: return &control.description.maximum;
        default: return nullptr;
    }
}

void DrawControl(HostControl* handle, DrawMode mode) {
    auto* const control = static_cast<PanelControl*>(handle);
    if (Alive(control) && mode != DrawMode::Refresh) control->mode = mode;
}

PanelValue GetTag(HostControl* handle, ControlTag tag) {
    auto* const control = static_cast<PanelControl*>(handle);
    Alive(control);
    if (tag == ControlTag::Value) {
        if (control->description.kind == ControlKind::Number) return {.number = control->number};
        if (control->description.kind == ControlKind::Text) return {.text = control->text.c_str()};
        if (control->description.kind == ControlKind::Tree) return {.pointer = control->selectedNode};
    }
    const std::int32_t* const integer = IntegerAt(*control, tag);
    if (!integer) Violation("reading a control tag that can only be set");
    return {.integer = integer ? *integer : 0};
}

void SetTag(HostControl* handle, ControlTag tag, PanelValue value) {
    auto* const control = static_cast<PanelControl*>(handle);
    if (!Alive(control)) return;
    if (tag == ControlTag::Value && control->description.kind == ControlKind::Number) {
        control->number = value.number;
    } else if (tag == ControlTag::Value && control->description.kind == ControlKind::Text) {
        control->text = value.text;
    } else if (tag == ControlTag::UserData) {
        control->data = value.pointer;
    } else if (tag == ControlTag::OnEvent) {
        control->onEvent = reinterpret_cast<ControlEventFunc>(value.pointer);
    } else if (tag == ControlTag::OnListSelect) {
        control->onListSelect = reinterpret_cast<ListSelectFunc>(value.pointer);
    } else if (std::int32_t* const integer = IntegerAt(*control, tag)) {
        *integer = value.integer;
    }
}

bool CanWork(const PanelControl& control) {
    if (!Alive(&control)) return false;
    if (control.panel->isOpen && control.IsEnabled()) return true;
    Violation("the user cannot reach the " + control.type + " \"" + control.label + '"');
    return false;
}

void SendEvent(PanelControl& control) {
    if (control.onEvent) control.onEvent(&control, control.data);
}

struct TreeRow {
    void* node;
    std::size_t depth;
    std::string text;
    std::int32_t flags;
};

void ListNodes(const PanelControl& control, void* parent, std::size_t depth, std::vector<TreeRow>& rows) {
    const TreeControlCallbacks& tree = control.description.tree;
    for (std::int32_t i = 0; i < tree.count(control.data, parent); ++i) {
        void* const node = tree.child(control.data, parent, i);
        if (!node) return Violation("a tree has fewer children than it counts");
        std::int32_t flags = 0;
        const char* const text = tree.info(control.data, node, &flags);
        rows.push_back({node, depth, Shown(text), flags});
        ListNodes(control, node, depth + 1, rows);
    }
}

std::vector<TreeRow> Nodes(const PanelControl& control) {
    std::vector<TreeRow> rows;
    ListNodes(control, nullptr, 0, rows);
    return rows;
}

TreeRow FindNode(const PanelControl& control, std::string_view text) {
    if (text.empty()) return {};
    const std::vector<TreeRow> rows = Nodes(control);
    return rows[PlaceOfText(rows, "tree node", text, &TreeRow::text)];
}

/// What a control of one line shows after its label.
std::string ShownValue(const PanelControl& control) {
    std::ostringstream value;
    const std::vector<std::string> choices = control.Choices();
    if (static_cast<std::size_t>(control.integer) < choices.size()) value << choices[control.integer];
    if (control.type == "NumControl") value << control.integer;
    if (control.type == "FloatControl") value << control.number;
    if (control.type.starts_with("Bool")) value << (control.integer != 0 ? "[x]" : "[ ]");
    return value.str() + control.text;
}

}  // namespace

PanelControl* MakeControl(std::string_view type, const ControlDescription& description, const char* label) {
    if (std::ranges::count(kTypes, TypeAndKind{type, description.kind}) == 0) {
        Violation("a wrong description of a " + std::string{type});
        return nullptr;
    }
    if (description.kind == ControlKind::Form && !Alive(description.form)) return nullptr;

    auto* const control = Keep<PanelControl>();
    static_cast<HostControl&>(*control) = {DrawControl, GetTag, SetTag};
    control->type = type;
    control->label = Shown(label);
    control->description = description;
    control->box = NaturalSize(*control);
    for (const char* const* choice = description.choices; choice && *choice; ++choice) {
        control->fixedChoices.push_back(Shown(*choice));
    }
    return control;
}

std::vector<std::string> PanelControl::Choices() const {
    const bool isLive = description.kind == ControlKind::LiveChoice;
    return isLive ? ShownList(description.count, description.name, data) : fixedChoices;
}

void PanelControl::Set(double value) {
    if (!CanWork(*this)) return;
    if (description.kind == ControlKind::Slider) {
        value = std::max<double>(std::min<double>(value, description.maximum), description.minimum);
    }
    if (description.kind == ControlKind::Number) {
        number = value;
    } else {
        integer = static_cast<std::int32_t>(value);
    }
    SendEvent(*this);
}

void PanelControl::Set(std::string value) {
    if (!CanWork(*this)) return;
    text = std::move(value);
    SendEvent(*this);
}

void PanelControl::Choose(std::string_view choice) { Set(PlaceOfText(Choices(), "choice", choice)); }

void PanelControl::Press() { Set(type.starts_with("Bool") && integer == 0 ? 1 : 0); }

std::vector<std::vector<std::string>> PanelControl::Cells() const {
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t row = -1; row < description.count(data); ++row) {
        rows.emplace_back();
        for (std::int32_t column = 0; description.columnWidth(data, column) > 0; ++column) {
            rows.back().push_back(Shown(description.cell(data, row, column)));
        }
    }
    return rows;
}

std::int32_t PanelControl::SelectRow(int row) {
    return CanWork(*this) && onListSelect ? onListSelect(this, data, row) : 0;
}

std::vector<std::string> PanelControl::TreeRows() const {
    std::vector<std::string> rows;
    for (const TreeRow& row : Nodes(*this)) rows.push_back(std::string(2 * row.depth, ' ') + row.text);
    return rows;
}

void PanelControl::SelectNode(std::string_view node) {
    if (!CanWork(*this)) return;
    selectedNode = FindNode(*this, node).node;
    SendEvent(*this);
}

void PanelControl::MoveNode(std::string_view node, std::string_view parent, int position) {
    if (CanWork(*this)) description.tree.move(data, FindNode(*this, node).node, FindNode(*this, parent).node, position);
}

void PanelControl::SetExpanded(std::string_view node, bool expanded) {
    std::int32_t flags = expanded ? kExpanded : kCollapsed;
    if (CanWork(*this)) description.tree.info(data, FindNode(*this, node).node, &flags);
}

bool PanelControl::IsExpanded(std::string_view node) const { return (FindNode(*this, node).flags & kExpanded) != 0; }

void PanelControl::Paint(Canvas& canvas) const {
    constexpr RGB8 kFace = 0x444444;
    constexpr RGB8 kGreyedOut = 0x787878;
    if (!IsVisible()) return;
    canvas.Frame(box);
    if (type == "BorderControl") return;
    canvas.Fill(box, kFace);

    const RGB8 ink = IsEnabled() ? Packed(PanelColor::Text) : kGreyedOut;
    if (description.kind == ControlKind::Slider) {
        const double range = std::max(1.0 * description.maximum - description.minimum, 1.0);
        const double place = std::clamp((1.0 * integer - description.minimum) / range, 0.0, 1.0);
        const int knob = std::min(box.width, box.height);
        const auto along = [&](int length) { return static_cast<int>(place * (length - knob)); };
        return canvas.Fill({box.x + along(box.width), box.y + along(box.height), knob, knob}, kGreyedOut);
    }

    std::vector<std::string> lines{label + (label.empty() ? "" : " ") + ShownValue(*this)};
    if (description.kind == ControlKind::Tree) lines = TreeRows();
    lines.resize(std::min<std::size_t>(lines.size(), std::max(box.height / kRowHeight, 1)));
    const auto fitting = static_cast<std::size_t>(std::max(box.width - 4, 0) / kCharacterWidth);
    for (int i = 0; const std::string& line : lines) {
        canvas.Write(line.substr(0, fitting), box.x + 4, box.y + 6 + kRowHeight * i++, ink);
    }
}

}  // namespace standin
