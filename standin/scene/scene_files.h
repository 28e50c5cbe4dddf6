#pragma once

#include <string>

#include "standin/scene/scene.h"

// An object file holds a mesh with its surfaces. A scene file holds the scene's settings, clips and items, and names
// the files of objects and clips relative to the content directory where it can. Neither holds what plug-ins own or do:
// instances, envelopes, modifiers and deformations.
//
// The commands "SelectItem", "ContentDirectory", "ReplaceWithObject", "SaveAllObjects", "SaveSceneAs" and "LoadScene"
// work on these files.
namespace standin {

/// Writes the object to `file`, which becomes its file. Creates the folder if need be.
bool SaveObject(Item& object, const std::string& file);
/// Writes the scene to `file`, which becomes its file. The meshes of objects without a file go into it too.
bool SaveScene(const std::string& file);
/// Replaces the scene, whose items, objects and clips are then gone. Changes nothing if a file cannot be read.
bool LoadScene(const std::string& file);

}  // namespace standin
