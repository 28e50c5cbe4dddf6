#pragma once

#include "host/envelopes.h"
#include "host/parameters.h"
#include "support/owned.h"
#include "support/vector.h"

namespace satchel {

/// Declare a group before the parameters that live in it, so that they are destroyed first.
using EnvelopeGroup = Owned<EnvGroup>;

/// `parent` is null for a top-level group. Throws when the host refuses.
inline EnvelopeGroup MakeEnvelopeGroup(const EnvelopeFuncs& envelopes, EnvGroup* parent, const char* name) {
    return {Required(envelopes.createGroup(parent, name)), envelopes.destroyGroup};
}

/// A sub-group called "`name` (n)", with the first n from 1 that is free. Throws when the host refuses.
EnvelopeGroup MakeNumberedGroup(const EnvelopeFuncs& envelopes, EnvGroup* parent, const char* name);

struct ParameterDefinition {
    const char* channel;
    VParmType type;
    Vec3d initial;
    VParmTexture texture = VParmTexture::None;
};

/// What the parameters of one instance have in common.
struct ParameterHome {
    const VParmFuncs* funcs;
    EnvGroup* group;
    const char* pluginName;
    VParmCallback onEvent;
    void* userData;
    TextureContext* textureContext = nullptr;
};

/// An animatable setting. One that was default-constructed may only be assigned to.
class Parameter {
public:
    Parameter() = default;
    /// Throws when the host refuses.
    Parameter(const ParameterHome& home, const ParameterDefinition& definition);

    VParm* Get() const { return handle_.Get(); }

    Vec3d Vector(double time, const SpotRecord* spot = nullptr) const {
        double value[3]{};
        funcs_->value(Get(), time, spot, value);
        return Vec3d::From(value);
    }
    double Scalar(double time, const SpotRecord* spot = nullptr) const { return Vector(time, spot).x; }

    /// `VParmFuncs::kEnveloped` and `VParmFuncs::kTextured`.
    std::uint32_t State() const { return funcs_->state(Get()); }

    void Set(Vec3d value) { funcs_->setValue(Get(), value.Array().data()); }
    void CopyFrom(const Parameter& source) { funcs_->copy(Get(), source.Get()); }
    void Load(const HostLoadState& channel) { funcs_->load(Get(), &channel); }
    void Save(const HostSaveState& channel) const { funcs_->save(Get(), &channel); }

private:
    const VParmFuncs* funcs_ = nullptr;
    Owned<VParm> handle_;
};

}  // namespace satchel
