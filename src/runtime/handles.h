#pragma once
// Owning wrappers for the handles and COM pointers the program keeps.
#include <windows.h>
#include <commctrl.h>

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
