#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/surfaces.h"
#include "standin/core/geometry.h"

struct TextureLayer {
    std::map<LayerTag, standin::Vec> values;  ///< A single number is in x.
    st_ClipObject* image = nullptr;
    std::string uvMap;
    QZItemID item = 0;
    std::string weightMap;
};

struct HostTexture {
    std::list<TextureLayer> layers;  ///< From the bottom.
};

struct HostSurface {
    struct Channel {
        standin::Vec value;  ///< A single number is in x.
        st_ClipObject* image = nullptr;
    };

    /// What a renderer sees of a channel.
    standin::Vec Value(SurfaceChannel channel, standin::Vec unset = {}) const;

    std::string name;
    std::map<SurfaceChannel, Channel> material;  ///< The channels that have been set and synchronised.
    std::map<SurfaceChannel, Channel> edited;    ///< Those that wait to be synchronised.
    std::map<SurfaceChannel, HostTexture> textures;
};

namespace standin {

struct Mesh;

/// Makes the surface if the mesh lacks it. [any thread]
HostSurface& SurfaceNamed(Mesh& mesh, const std::string& name);
/// Those that polygons name and those that were made, sorted by name.
std::vector<HostSurface*> SurfacesOf(Mesh& mesh);

}  // namespace standin
