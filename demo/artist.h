#pragma once

#include <string>

#include "demo/shot.h"

/// What a user does, through the panels and windows of the servers. Paths are in the host's form.
namespace demo {

/// Adds the items and gives their surfaces materials. Answers how many.
int BuildScene();

/// Without `sound`, the balloon stays where it is.
void SetUp(Shot& shot, const std::string& sound);

/// Answers the tree of bones as the window shows it afterwards.
std::string AttachAnchorToRope();

/// Saves the scene into `project` and its objects into `library`, and has the content manager gather them in `target`.
/// Answers the scene's file there.
std::string ExportScene(const std::string& project, const std::string& library, const std::string& target);

}  // namespace demo
