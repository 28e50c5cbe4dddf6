#pragma once

#include "host/clips.h"
#include "host/mesh.h"
#include "host/textures.h"

/// The surfaces of one object. They last as long as its mesh.
struct SurfaceList;

/// A list that these answer ends with null and lasts until the next call. It is null when it would be empty.
/// [main thread]
struct SurfaceFuncs {
    static constexpr const char* kName = "Surface Functions 5";

    HostSurface* const* (*byName)(QZItemID object, const char* name);
    HostSurface* const* (*byObject)(QZItemID object);
    const char* (*name)(HostSurface*);
};

enum class SurfaceChannel : std::int32_t {
    BaseColor = 0,
    Luminosity = 1,
    Diffuse = 2,
    Specularity = 3,
    Reflectivity = 4,
    Transparency = 5,
    Translucency = 6,
    RefractionIndex = 7,
    Bump = 8,
    Glossiness = 9,
    DiffuseSharpness = 15,
    BumpDropoff = 16,
    ReflectionSeamAngle = 17,
    RefractionSeamAngle = 18,
    ColorFilter = 21,
    ColorHighlights = 22,
    AdditiveTransparency = 23,
    GlowValue = 24,
    LineSize = 27,
    AlphaValue = 29,
    SmoothingAngle = 30,
    ReflectionOptions = 31,
    RefractionOptions = 32,
    Sidedness = 33,
    ExcludeFromVStack = 34,
    RenderOutlines = 36,
    AlphaOptions = 37,
    ReflectionImage = 38,
    RefractionImage = 39,
    RadiosityMultiply = 43,
};

/// The channels from `BaseColor` to `Glossiness` can have a texture.
inline constexpr std::int32_t kTextureChannelCount = 10;
/// Set as the integer of such a channel, this gives it an empty texture.
inline constexpr std::int32_t kChannelTextured = 2;

/// An object of the geometry core, with all its layers. It belongs to the scene. [main thread]
class QZLayeredObject {
    virtual void Unused0() {}
    virtual void Unused1() {}
    virtual void Unused2() {}
    virtual void Unused3() {}
    virtual void Unused4() {}
    virtual void Unused5() {}

public:
    virtual SurfaceList* Surfaces() = 0;

protected:
    ~QZLayeredObject() = default;
};

/// Both answer null when the scene has no such object. [main thread]
struct QZSceneObjects {
    /// Without `wholePath`, the file's name alone will do.
    static QZLayeredObject* FindFileName(const char* file, bool wholePath);
    /// By the name that the user sees.
    static QZLayeredObject* Find(const char* name);
};

// Those that make or set something fail to the checkpoint when memory runs out. [main thread]
extern "C" {

std::int32_t SurfCount(SurfaceList*);
HostSurface* SurfByIndex(SurfaceList*, std::int32_t index);
const char* SurfName(HostSurface*);
/// Answers the surface of that name, which it makes if the list lacks it.
HostSurface* SurfCreate(SurfaceList*, const char* name, std::uint32_t flags);

/// Null while the channel has no texture.
HostTexture* SurfChanTex(HostSurface*, SurfaceChannel);
/// `value` is three doubles for the colour, else one.
void SurfChanSetFlt(HostSurface*, SurfaceChannel, const double* value, bool notify, bool setKey);
void SurfChanSetInt(HostSurface*, SurfaceChannel, std::int32_t value, bool notify);
void SurfChanSetImg(HostSurface*, SurfaceChannel, st_ClipObject*);
/// Hands a channel's new value on to the material that renders the surface.
void SurfSyncStandardMaterialChannel(HostSurface*, SurfaceChannel);

/// A vertex map of any object. Null when there is none.
MarrowVertexMap* VMapFind(const char* name, VertexMapType, std::int32_t dimension, std::uint32_t flags);
}
