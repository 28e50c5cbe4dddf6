/*
 * Wraps the loading of shared libraries, the search for the program's own folder and the
 * conversion of paths, once for Windows and once for systems with dlopen. OpenLibrary gives an
 * opaque handle that FindSymbol and CloseLibrary take back.
 */
#include "standin/core/platform.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace standin {

using AnyFunction = void (*)();

#ifdef _WIN32

void* OpenLibrary(const std::filesystem::path& file) {
    if (void* library = LoadLibraryW(file.c_str())) return library;
    throw std::runtime_error{"Cannot load " + PathToHost(file) + ": error " + std::to_string(GetLastError())};
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

AnyFunction FindSymbol(void* library, const char* name) {
    return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

// GetModuleHandleW does not raise the library's reference count, so there is nothing to release.
bool IsLibraryLoaded(const std::filesystem::path& file) { return GetModuleHandleW(file.c_str()) != nullptr; }

std::filesystem::path BesideProgram(const char* name) {
    wchar_t program[4096];
    GetModuleFileNameW(nullptr, program, std::size(program));
    return std::filesystem::path{program}.replace_filename(name);
}

#else

void* OpenLibrary(const std::filesystem::path& file) {
    // RTLD_NOW resolves the symbols here, so a missing function fails the load and not a later
    // call.
    if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    throw std::runtime_error{dlerror()};
}

void CloseLibrary(void* library) { dlclose(library); }

AnyFunction FindSymbol(void* library, const char* name) { return reinterpret_cast<AnyFunction>(dlsym(library, name)); }

bool IsLibraryLoaded(const std::filesystem::path& file) {
    // RTLD_NOLOAD answers a handle only if the library is already loaded. That handle counts as a
    // reference, which dlclose must give back.
    void* const library = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

std::filesystem::path BesideProgram(const char* name) {
    // The link names the running executable, so the current directory has no influence.
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

#endif

// Going through char8_t makes the path read the bytes as UTF-8 and not in the system's narrow
// encoding.
std::filesystem::path PathFromHost(std::string_view path) { return std::u8string{path.begin(), path.end()}; }

std::string PathToHost(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

}  // namespace standin
