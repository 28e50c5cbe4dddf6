#pragma once

#include "host/qualifiers.h"
#include "host/types.h"

struct FormPanel;
struct HostControl;
struct HostPanel;

/// A control stays in the mode in which it was last drawn. `Refresh` paints again without changing it.
enum class DrawMode : std::int32_t { Hidden = 0, Shown = 1, Unavailable = 2, Refresh = 3 };

enum class PanelColor : std::int32_t { Backdrop = 0x1030, Text = 0x106d, Background = 0x106e };

struct DisplayColor {
    std::uint8_t red, green, blue;
};

/// `data` is the panel's user data. Resize also runs when a panel opens at a size that it has not been told.
/// [main thread]
using PanelDrawFunc = void (*)(HostPanel*, void* data, DrawMode);
using PanelCloseFunc = void (*)(HostPanel*, void* data);
using PanelResizeFunc = void (*)(HostPanel*, void* data, std::int32_t width, std::int32_t height);
/// `state` is negative when the button goes down.
using PanelMouseButtonFunc = void (*)(HostPanel*, void* data, std::int32_t state, std::int32_t x, std::int32_t y);
using PanelMouseMoveFunc = void (*)(HostPanel*, void* data, std::int32_t x, std::int32_t y);

enum class PanelTag : std::int32_t {
    X = 0,
    Y = 1,
    Width = 2,
    Height = 3,
    OnDraw = 7,
    OnClose = 10,
    UserData = 12,
    OnMouseButton = 15,
    OnMouseMove = 16,
    Qualifiers = 22,  ///< Read only.
    ToFront = 23,     ///< Setting it to 1 raises the panel.
    OnResize = 25,
    MinWidth = 26,
    MinHeight = 27,
    MaxHeight = 29,
    ConfigCode = 30,  ///< Four characters, under which the host remembers the panel's place.
};

/// `data` is the control's user data. Only the user's actions send events. [main thread]
using ControlEventFunc = std::int32_t (*)(HostControl*, void* data);
using ItemCountFunc = std::int32_t (*)(void* data);
using ItemNameFunc = const char* (*)(void* data, std::int32_t index);
/// Row -1 of a list is its header. A width of 0 ends the columns.
using ListSelectFunc = std::int32_t (*)(HostControl*, void* data, std::int32_t row);
using ListCellFunc = const char* (*)(void* data, std::int32_t row, std::int32_t column);
using ListColumnWidthFunc = std::int32_t (*)(void* data, std::int32_t column);

/// A node is any word that the plug-in chooses, and null is the root. [main thread]
struct TreeControlCallbacks {
    std::int32_t (*count)(void* data, void* node);
    void* (*child)(void* data, void* node, std::int32_t index);
    /// Answers the node's text. Flags that are not 0 are to be kept; otherwise those kept are to be handed back.
    const char* (*info)(void* data, void* node, std::int32_t* flags);
    void (*move)(void* data, void* node, void* parent, std::int32_t position);
};

enum class ControlTag : std::int32_t {
    X = 0,
    Y = 1,
    Width = 2,
    Height = 3,
    Value = 4,
    OnEvent = 14,
    UserData = 16,
    Minimum = 19,
    Maximum = 20,
    OnListSelect = 23,
};

/// What a tag holds. The host copies a text that it is given; one that it answers lasts until the control changes.
union PanelValue {
    std::int32_t integer;
    double number;
    const char* text;
    void* pointer;  ///< User data, a callback, or the selected node of a tree.
};

enum class ControlKind : std::int32_t {
    Text = 1,         ///< "EditControl"; its width counts characters.
    Integer = 2,      ///< "NumControl", "ButtonControl"
    Number = 3,       ///< "FloatControl"
    Boolean = 8,      ///< "BoolControl"
    Choice = 9,       ///< "PopupControl"
    Slider = 15,      ///< "HSlideControl", "VSlideControl"; its width is its length.
    LiveChoice = 18,  ///< "CustomPopupControl"
    Area = 19,        ///< "BorderControl", "ButtonControl", "BoolButtonControl"
    Form = 20,        ///< "XPanelControl"
    Tree = 21,        ///< "TreeControl"
    ColumnList = 22,  ///< "MultiListBoxControl"; its height counts rows.
};

/// A kind reads only the members that concern it. A size of 0 leaves the choice to the host.
struct ControlDescription {
    ControlKind kind;
    std::int32_t width;
    std::int32_t height;
    std::int32_t minimum;
    std::int32_t maximum;
    const char* const* choices;  ///< Ends with null.
    ItemCountFunc count;
    ItemNameFunc name;
    ListCellFunc cell;
    ListColumnWidthFunc columnWidth;
    TreeControlCallbacks tree;
    FormPanel* form;  ///< Once the control is made, the panel owns it.
};

/// Lives as long as its panel. [main thread]
struct HostControl {
    void (*draw)(HostControl*, DrawMode);
    PanelValue (*get)(HostControl*, ControlTag);
    void (*set)(HostControl*, ControlTag, PanelValue);
};

/// In the pixels of the panel, from its top left corner. [main thread]
struct PanelDrawing {
    void (*fill)(HostPanel*, PanelColor, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void (*fillRGB)(HostPanel*, DisplayColor, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    /// Around the box. A height of 0 makes it a line.
    void (*border)(HostPanel*, std::int32_t indent, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height);
    float (*textWidth)(HostPanel*, const char* text);
    void (*text)(HostPanel*, const char* text, PanelColor, std::int32_t x, std::int32_t y);
};

/// Classic panels: floating windows whose plug-in places the controls and draws the rest. [main thread]
struct PanelServices {
    static constexpr const char* kName = "QZPanelServices 2";

    HostPanel* (*create)(const char* title, const PanelServices*);
    /// Does not run the close callback.
    void (*destroy)(HostPanel*);
    /// Answers 0 on failure.
    std::int32_t (*open)(HostPanel*, std::int32_t flags);
    Reserved<1> unused3;
    /// Runs the draw callback of an open panel.
    void (*draw)(HostPanel*, DrawMode);
    /// Runs the close callback of an open panel.
    void (*close)(HostPanel*);
    PanelValue (*get)(HostPanel*, PanelTag);
    void (*set)(HostPanel*, PanelTag, PanelValue);
    /// The control starts below the one added before it. Null on failure.
    HostControl* (*addControl)(HostPanel*, const char* type, const ControlDescription*, const char* label);
    const PanelDrawing* drawing;
};
static_assert(offsetof(PanelServices, open) == Slot(2));
static_assert(offsetof(PanelServices, draw) == Slot(4));
static_assert(offsetof(PanelServices, get) == Slot(6));
static_assert(offsetof(PanelServices, addControl) == Slot(8));
