#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

/// Throws when the library cannot be loaded.
void* OpenLibrary(const std::filesystem::path& file);
void CloseLibrary(void* library);
auto FindSymbol(void* library, const char* name) -> void (*)();
bool IsLibraryLoaded(const std::filesystem::path& file);

/// A file in the folder of the running program.
std::filesystem::path BesideProgram(const char* name);

/// The host's paths are UTF-8 with forward slashes on every system.
std::filesystem::path PathFromHost(std::string_view path);
std::string PathToHost(const std::filesystem::path& path);

}  // namespace standin
