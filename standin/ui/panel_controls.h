#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/panels.h"
#include "standin/core/ledger.h"
#include "standin/ui/canvas.h"

namespace standin {

/// Its functions are what a user sees and does. Working a control that is hidden, unavailable or on a closed panel is a
/// violation.
struct PanelControl : HostControl, Tracked {
    static constexpr const char* kKind = "panel control";

    bool IsVisible() const { return mode != DrawMode::Hidden; }
    bool IsEnabled() const { return mode == DrawMode::Shown; }
    std::vector<std::string> Choices() const;

    /// Enters a number, a choice, a check mark or a slider's position, within its limits.
    void Set(double value);
    void Set(std::string value);
    void Choose(std::string_view choice);
    /// Presses a button, or flips a toggle button or a check box.
    void Press();

    /// A list's cells, row by row, the header first.
    std::vector<std::vector<std::string>> Cells() const;
    /// Row -1 is the header. Answers what the plug-in answers.
    std::int32_t SelectRow(int row);

    /// A tree's nodes, open or not, each indented by two blanks for every level.
    std::vector<std::string> TreeRows() const;
    /// These know a node by its text, of several the first, and the root as "". They throw when there is none.
    void SelectNode(std::string_view node);
    void MoveNode(std::string_view node, std::string_view parent, int position);
    void SetExpanded(std::string_view node, bool expanded);
    bool IsExpanded(std::string_view node) const;

    void Paint(Canvas& canvas) const;

    HostPanel* panel = nullptr;
    std::string type;
    std::string label;                 ///< As the user reads it.
    ControlDescription description{};  ///< With the current limits of a slider, and the `form` that it shows.
    PixelBox box{};
    DrawMode mode = DrawMode::Shown;

    // The value, in the member that suits the kind.
    std::int32_t integer = 0;
    double number = 0;
    std::string text;
    void* selectedNode = nullptr;

    std::vector<std::string> fixedChoices;
    void* data = nullptr;
    ControlEventFunc onEvent = nullptr;
    ListSelectFunc onListSelect = nullptr;
};

/// Null, with a violation, when the type and the kind do not belong together.
PanelControl* MakeControl(std::string_view type, const ControlDescription& description, const char* label);

}  // namespace standin
