// Emits the inline members of the host's classes and exports them, for code that links against the module.
#define QZ_EXPORT_INLINE_MEMBERS

#include "host/object_mesh.h"
#include "host/toolkit_wrappers.h"
