#pragma once

#include <string>

#include "host/files.h"
#include "standin/core/ledger.h"

namespace standin {

/// Empty until it is set, and then every reference is the path itself.
const std::string& ContentDirectory();
void SetContentDirectory(std::string directory);

/// How a scene names a file, and back: relative to the content directory when it lies inside.
std::string ContentReference(const std::string& path);
std::string ContentPath(const std::string& reference);

std::string FileNameOf(const std::string& path);

/// Strikes at the copy of a file, which stops half-way, as on a full disk.
Fault& CopyFault();

}  // namespace standin
