#pragma once
// A block of memory inside the process that owns a window. Common-control messages that carry a
// pointer (SB_GETTEXT, TTM_ENUMTOOLS) are not carried across processes, so the pointer they get
// must already be one of the receiving process.
#include <windows.h>

#include <cstddef>

#include "runtime/handles.h"

namespace orvelle::probe {

class RemoteMemory {
public:
    RemoteMemory(HWND window, std::size_t size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_.reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                   FALSE, processId));
        if (process_)
            address_ = VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE,
                                      PAGE_READWRITE);
    }
    ~RemoteMemory() {
        if (address_) VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    explicit operator bool() const { return address_ != nullptr; }
    // The block's address in the other process, at an offset.
    LPARAM At(std::size_t offset = 0) const {
        return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
    }
    bool Write(const void* data, std::size_t size, std::size_t offset = 0) const {
        SIZE_T written = 0;
        return offset + size <= size_ &&
               WriteProcessMemory(process_.get(), reinterpret_cast<void*>(At(offset)), data, size,
                                  &written) &&
               written == size;
    }
    bool Read(void* data, std::size_t size, std::size_t offset = 0) const {
        SIZE_T read = 0;
        return offset + size <= size_ &&
               ReadProcessMemory(process_.get(), reinterpret_cast<void*>(At(offset)), data, size,
                                 &read) &&
               read == size;
    }

private:
    runtime::UniqueKernelHandle process_;
    void* address_ = nullptr;
    std::size_t size_;
};

}  // namespace orvelle::probe
