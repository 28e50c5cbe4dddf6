#pragma once

#include "host/types.h"

struct FormPanel;

/// Names a control, a value or a group of a form. 0 is the form itself.
using FormID = std::uint32_t;

enum class FormKind : std::int32_t {
    View = 1,    ///< Shows an instance through get and set callbacks.
    Dialog = 2,  ///< Holds its values itself.
};

/// A row of a control table, whose `type` is a control class, or of a data table, whose `type` is a data type. Both
/// tables end with a zero row.
///
/// | control class                                    | data type     | a value is             |
/// |--------------------------------------------------|---------------|------------------------|
/// | integer, iBoolean, iChoice, iPopChoice, axis     | integer       | `std::int32_t*`        |
/// | float, percent, time                             | as the class  | `double*`              |
/// | string, sFileName, sPresetText                   | string        | the text itself        |
/// | float-env, angle3-env, color-env and their like  | as the class  | the `VParm*` itself    |
/// | vButton, sheet                                   | as the class  | nothing                |
struct FormEntry {
    FormID id;
    const char* label;
    const char* type;
};

enum class FormSetResult : std::int32_t { Refused = 0, Accepted = 1, RefreshAll = 3 };
enum class FormEvent : std::int32_t { Dragged = 1, Edited = 2, Committed = 4 };
enum class FileRequestKind : std::int32_t { Load = 0, Save = 1, Directory = 2 };

/// Get answers null for a control that shows no value. The host has already edited a parameter when it calls set.
/// [main thread]
using FormGetFunc = const void* (*)(void* instance, FormID);
using FormSetFunc = FormSetResult (*)(void* instance, FormID, const void* value);

/// `data` is what `FormFuncs::setData` gave the control, or for the destroy notice the form. [main thread]
using FormChangeFunc = void (*)(FormPanel*, FormID control, FormID value, FormEvent);
using FormDestroyFunc = void (*)(void* data);
using FormButtonFunc = void (*)(FormPanel*, FormID);
using FormCountFunc = std::int32_t (*)(void* data);
using FormNameFunc = const char* (*)(void* data, std::int32_t index);

/// A hint list is a run of words that ends with 0. Each hint is its tag and then as many arguments as the tag's low
/// seven bits say. With bit 7 set, a list of IDs that ends with 0 follows them.
using HintWord = std::intptr_t;

enum class HintTag : std::uint32_t {
    Label = 0x3d000b03,         ///< id, text, 0
    AddControl = 0x3d000d03,    ///< id, class, value id
    OnChange = 0x3d000f01,      ///< `FormChangeFunc`
    OnDestroy = 0x3d001302,     ///< `FormDestroyFunc`, 0
    Minimum = 0x3d014002,       ///< id, a whole number; degrees for an angle
    Maximum = 0x3d014102,       ///< the same
    Choices = 0x3d014503,       ///< id, texts that end with null, 0
    Clamp = 0x3d014703,         ///< id, whether the minimum binds, whether the maximum binds
    Button = 0x3d015f02,        ///< id, `FormButtonFunc`
    Popup = 0x3d016203,         ///< id, `FormCountFunc`, `FormNameFunc`
    SheetColumns = 0x3d017702,  ///< id, how many
    SheetRows = 0x3d017802,     ///< id, how many show at once
    SheetWidth = 0x3d017b02,    ///< id, pixels
    Sheet = 0x3d017c02,         ///< id, `SheetCallbacks` that outlive the form
    FileRequest = 0x3d019105,   ///< id, `FileRequestKind`, title, pattern or file type, 0
    Enable = 0x3d01f984,        ///< controlling value, 0, 0, enable map; the controls and groups it enables
    Refreshes = 0x3d01fa81,     ///< id; the controls to read again when it changes
    Group = 0x3d01fe81,         ///< id; members
    Stack = 0x3d020983,         ///< id, selecting value, 0; the groups of which the value picks one
    Tabs = 0x3d020a81,          ///< id; a group for each tab
    SameRow = 0x3d021280,       ///< controls that share their row with the next one
    AlignLeft = 0x3d021481,     ///< id; further controls
    DividerAfter = 0x3d021701,  ///< id
};

/// An enable map holds a flag for each value of its controller, then this. Values beyond the map disable.
inline constexpr std::int32_t kEnableMapEnd = -1;

/// The host copies what it keeps of tables, hints and texts. [main thread]
struct FormFuncs {
    static constexpr const char* kName = "QZXPanel 2";

    Reserved<2> unused0;
    /// The table may be null when hints add the controls.
    FormPanel* (*create)(FormKind, const FormEntry* controls);
    /// Sends the destroy notice. The host may also destroy a form that an interface handed to it.
    void (*destroy)(FormPanel*);
    void (*describe)(FormPanel*, const FormEntry* data, FormGetFunc, FormSetFunc);
    void (*hint)(FormPanel*, FormID, const HintWord*);
    void* (*data)(FormPanel*, FormID);
    void (*setData)(FormPanel*, FormID, void*);
    /// The values that a dialog holds.
    const void* (*value)(FormPanel*, FormID);
    void (*setValue)(FormPanel*, FormID, const void*);
    /// What get and set are called with.
    void (*setInstance)(FormPanel*, void*);
    void (*refresh)(FormPanel*);
    /// Shows the form modally. Answers whether the user confirmed it.
    bool (*post)(FormPanel*);
};
static_assert(offsetof(FormFuncs, create) == Slot(2));
static_assert(offsetof(FormFuncs, describe) == Slot(4));
static_assert(offsetof(FormFuncs, setData) == Slot(7));
static_assert(offsetof(FormFuncs, setInstance) == Slot(10));
