/*
 * Keeps the host services that the mixer's code uses in one global, with helpers for the optional
 * ones that do nothing when the service is absent.
 */
#pragma once

#include <string>

#include "host/envelopes.h"
#include "host/forms.h"
#include "host/items.h"
#include "host/messages.h"
#include "host/panels.h"
#include "host/scene.h"
#include "host/scene_objects.h"
#include "support/services.h"

namespace satchel::morphmixer {

struct Services {
    // No mixer exists without these.
    HostGlobalFunc lookup;
    const SceneObjects* objects;
    const EnvelopeFuncs* envelopes;
    const ChannelInfo* channels;
    const ItemInfo* items;

    // These may be null.
    const InfoMessages* messages;
    ServicePtr<CommandInterface> command;
    ServicePtr<InstanceUpdate> instanceUpdate;
    const FormFuncs* forms;
    const PanelServices* panels;
};

// Being inline, this is a single object shared by all files that include the header. Its plain
// pointers start null until they are filled in.
inline Services services{};

inline void ShowMessage(const char* first, const char* second) {
    if (services.messages) services.messages->info(first, second);
}

inline void SendCommand(const std::string& line) {
    if (services.command) services.command(line.c_str());
}

}  // namespace satchel::morphmixer
