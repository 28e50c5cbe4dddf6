/*
 * Asks the user for one text, either typed or picked from a list of weight maps. Both questions
 * fill a Question and pass it to Ask, which shows a form of a single row and lets the form read
 * and write the text through callbacks. The answer is cut to a bounded key, and empty means that
 * nothing was chosen.
 */
#include "spindletree/name_forms.h"

#include "host/scene_objects.h"
#include "spindletree/texts.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/services.h"

namespace satchel::spindletree {
namespace {

constexpr std::size_t kAnswerSize = 80;

constexpr FormRow kNameRow{0x8690, "Name", "string", "string"};
constexpr FormRow kWeightMapRow{0x8401, Text<"Weight Map Name">, "sPresetText", "string"};

/// What a form of one text control edits.
struct Question {
    FormID control;
    std::string text;
    // Needed only by the two weight map functions; it stays null for a plain name.
    const SceneObjects* objects = nullptr;

    // Points into `text`, so it holds only until the next Set.
    const void* Get(FormID id) const { return id == control ? text.c_str() : nullptr; }

    FormSetResult Set(FormID id, const char* entered) {
        if (id != control) return FormSetResult::Refused;
        text = OrEmpty(entered);
        return FormSetResult::Accepted;
    }

    // One more than the host has, for the "(new)" entry at the end.
    std::int32_t WeightMapCount() const { return objects->mapCount(VertexMapType::Weight) + 1; }

    // With 2 maps the count is 3: indices 0 and 1 give their names, and 2 gives "(new)", as does
    // an index out of range.
    const char* WeightMapName(std::int32_t index) const {
        return index >= 0 && index < WeightMapCount() - 1 ? objects->mapName(VertexMapType::Weight, index) : "(new)";
    }
};

// `question` is taken by value because the form works on its address, and this copy lives until
// the form is done.
std::string Ask(const FormFuncs* forms, const FormRow& row, const Hints& hints, Question question) {
    Form form = Form::View(forms, {&row, 1}, hints, &question, Callback<&Question::Get>, Callback<&Question::Set>);
    if (!form) return {};
    form.Bind(row.id, &question);
    // The answer becomes a tag by which the host finds a part or a weight map, as a key.
    return form.Post() ? CutKeyToField(question.text, kAnswerSize) : std::string{};
}

}  // namespace

std::string AskSpindleName(HostGlobalFunc lookup, const char* title, const std::string& current) {
    Hints hints;
    hints.Title(title).Label(kNameRow.id, Text<"Name">);
    return Ask(Lookup<FormFuncs>(lookup), kNameRow, hints, {kNameRow.id, current});
}

std::string AskWeightMap(HostGlobalFunc lookup, const std::string& current) {
    const SceneObjects* const objects = Lookup<SceneObjects>(lookup);
    // Without the scene's objects there is no list to offer, so the name is typed instead.
    if (!objects) return AskSpindleName(lookup, Text<"Set Bone Weight Map">, current);

    Hints hints;
    hints.Title(Text<"Select Weight Map">)
        .Popup(kWeightMapRow.id, Callback<&Question::WeightMapCount>, Callback<&Question::WeightMapName>);
    return Ask(Lookup<FormFuncs>(lookup), kWeightMapRow, hints, {kWeightMapRow.id, current, objects});
}

}  // namespace satchel::spindletree
