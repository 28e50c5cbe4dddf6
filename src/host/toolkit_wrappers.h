/*
 * Gives each toolkit handle type a small value class, so that code passes typed objects instead of
 * raw pointers. A macro stamps out the single-pointer classes, and the two that differ are written
 * by hand on the same assignment macro. An object starts out null or with the handle given to its
 * constructor, and Get hands that pointer back for toolkit calls. Copies share the handle, and a
 * move is just a copy that leaves the source unchanged. Destruction releases nothing, so a wrapper
 * can outlive what it points at.
 */
#pragma once

#include "host/types.h"

struct MouseZone;
struct st_Display;
struct st_WindowObj;
struct st_WinPane;

// Thin classes around toolkit handles, none of which they own. Their members are spelled out, because defaulted ones
// would not be emitted for export.
// NOLINTBEGIN(bugprone-macro-parentheses,bugprone-unhandled-self-assignment)
#define QZ_WRAPPER_ASSIGNMENT(Wrapper, ...)                               \
    Wrapper(const Wrapper&) = default;                                    \
    QZ_INLINE Wrapper& operator=([[maybe_unused]] const Wrapper& other) { \
        __VA_ARGS__;                                                      \
        return *this;                                                     \
    }                                                                     \
    QZ_INLINE Wrapper& operator=(Wrapper&& other) noexcept { return *this = other; }

// The third argument becomes the access label of the handle constructor, which is why Get stands
// before it and stays public.
#define QZ_HANDLE_WRAPPER(Wrapper, Handle, constructorAccess)                               \
    class Wrapper {                                                                         \
    public:                                                                                 \
        QZ_INLINE Wrapper() {}                                                              \
        QZ_WRAPPER_ASSIGNMENT(Wrapper, handle_ = other.handle_)                             \
        Handle* Get() const { return handle_; }                                             \
                                                                                            \
        constructorAccess : QZ_INLINE explicit Wrapper(Handle* handle) : handle_{handle} {} \
                                                                                            \
    private:                                                                                \
        Handle* handle_ = nullptr;                                                          \
    };                                                                                      \
    static_assert(sizeof(Wrapper) == Slot(1))

QZ_HANDLE_WRAPPER(DisplayWrapper, st_Display, public);
QZ_HANDLE_WRAPPER(MouseZoneWrapper, MouseZone, public);
QZ_HANDLE_WRAPPER(BasicWinPane, st_WinPane, public);
// The pane classes share a handle type but do not convert to each other; crossing over takes an
// explicit GLPaneWrapper{pane.Get()}.
QZ_HANDLE_WRAPPER(GLPaneWrapper, st_WinPane, public);
QZ_HANDLE_WRAPPER(TreePaneWrapper, st_WinPane, public);
QZ_HANDLE_WRAPPER(TabPaneWrapper, st_WinPane, public);
// Only a derived class can wrap a given handle here, though anyone can make an empty object or
// copy one.
QZ_HANDLE_WRAPPER(BasicWindowObject, st_WindowObj, protected);
QZ_HANDLE_WRAPPER(WindowObject, st_WindowObj, public);

class VirtualWindowObject {
public:
    QZ_INLINE VirtualWindowObject() {}
    QZ_INLINE explicit VirtualWindowObject(st_WindowObj* handle) : handle_{handle} {}
    // The comma splits the macro's arguments, and __VA_ARGS__ joins them again into one expression
    // that copies both words.
    QZ_WRAPPER_ASSIGNMENT(VirtualWindowObject, handle_ = other.handle_, hostWord_ = other.hostWord_)
    st_WindowObj* Get() const { return handle_; }

private:
    st_WindowObj* handle_ = nullptr;
    // Starts null and is only carried along by copies; it brings the object to two slots, 16
    // bytes.
    void* hostWord_ = nullptr;
};
static_assert(sizeof(VirtualWindowObject) == Slot(2));

class WindowManager {
public:
    WindowManager() = default;
    // There is no state to copy, so the assignment body is left empty.
    QZ_WRAPPER_ASSIGNMENT(WindowManager, )
};
// NOLINTEND(bugprone-macro-parentheses,bugprone-unhandled-self-assignment)

#undef QZ_HANDLE_WRAPPER
#undef QZ_WRAPPER_ASSIGNMENT
