#pragma once
// Owning wrappers for the handles and COM pointers the program keeps.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <utility>

namespace orvelle::runtime {

// The empty handle is H{} (null); wrap a FindFirstFile or CreateFile result only when it is valid.
template <typename H, auto Close>
class Unique {
    static constexpr H Empty = H{};
public:
    Unique() = default;
    explicit Unique(H handle) : handle_(handle) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, Empty)) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Empty));
        return *this;
    }
    void reset(H handle = Empty) {
        if (handle_ != Empty) Close(handle_);
        handle_ = handle;
    }
    H release() { return std::exchange(handle_, Empty); }
    H get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty; }

private:
    H handle_ = Empty;
};

inline void CloseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void CloseMemoryDC(HDC dc) { DeleteDC(dc); }
inline void CloseMenu(HMENU menu) { DestroyMenu(menu); }
inline void CloseOwnedWindow(HWND window) { DestroyWindow(window); }
inline void CloseLocal(HLOCAL memory) { LocalFree(memory); }
inline void CloseIcon(HICON icon) { DestroyIcon(icon); }
inline void CloseImageList(HIMAGELIST list) { ImageList_Destroy(list); }
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
inline void CloseFind(HANDLE find) { FindClose(find); }

using UniqueFont = Unique<HFONT, CloseGdiObject>;
using UniqueBitmap = Unique<HBITMAP, CloseGdiObject>;
using UniqueBrush = Unique<HBRUSH, CloseGdiObject>;
using UniqueIcon = Unique<HICON, CloseIcon>;
using UniqueImageList = Unique<HIMAGELIST, CloseImageList>;
using UniqueKernelHandle = Unique<HANDLE, CloseKernelHandle>;
using UniqueFindHandle = Unique<HANDLE, CloseFind>;
using UniqueMemoryDC = Unique<HDC, CloseMemoryDC>;
using UniqueMenu = Unique<HMENU, CloseMenu>;
using UniqueWindow = Unique<HWND, CloseOwnedWindow>;
using UniqueLocal = Unique<HLOCAL, CloseLocal>;

// A window's device context (GetDC), released when the scope ends; the screen's for nullptr.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint to EndPaint, for the scope of a WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// An object selected into a device context; the one it replaced goes back when the scope ends.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A locked global memory block (clipboard and drag-and-drop data), unlocked when the scope ends.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    ~GlobalLockScope() {
        if (data_) GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    const void* data() const { return data_; }
    size_t size() const { return data_ ? GlobalSize(memory_) : 0; }

private:
    HGLOBAL memory_;
    void* data_;
};

// The clipboard, opened for the scope.
class ClipboardScope {
public:
    explicit ClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~ClipboardScope() {
        if (open_) CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// OLE for the thread (drag and drop), from construction to the end of the scope. A failed
// initialisation is not undone, and says so through Succeeded().
class OleSession {
public:
    OleSession() : result_(OleInitialize(nullptr)) {}
    ~OleSession() {
        if (SUCCEEDED(result_)) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    bool Succeeded() const { return SUCCEEDED(result_); }
    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};

// A COM interface pointer that releases what it holds.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* p) : p_(p) {}  // takes over one reference
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& other) : p_(other.p_) { if (p_) p_->AddRef(); }
    ComPtr& operator=(const ComPtr& other) {
        if (other.p_) other.p_->AddRef();
        reset(other.p_);
        return *this;
    }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) reset(std::exchange(other.p_, nullptr));
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p_) p_->Release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** put() { reset(); return &p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace orvelle::runtime
