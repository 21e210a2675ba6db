/*
 * Writes a file whole by filling "<path>.neu", flushing it to disk, and renaming it over the
 * target; ReadWholeFile reads a file in one piece. When the test hook asks, the write stops
 * halfway through the fresh file, leaving a half-written ".neu" while the target stays unchanged.
 */
#include "abgleich/atomic_file.h"

#include "abgleich/test_hooks.h"
#include "runtime/handles.h"

#include <windows.h>

namespace orvelle::abgleich {
namespace {

runtime::UniqueKernelHandle OpenFile(const std::wstring& path, DWORD access, DWORD disposition) {
    // Others may read the file but not write it while it is open. INVALID_HANDLE_VALUE becomes an
    // empty handle, so a failed open tests false.
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return runtime::UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // Chunks of at most 1 MiB keep each count within a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        // A write that reports zero bytes stops the loop; without that check it would spin
        // forever.
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::wstring FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes) {
    const std::wstring fresh = path + L".neu";
    {
        runtime::UniqueKernelHandle file = OpenFile(fresh, GENERIC_WRITE, CREATE_ALWAYS);
        if (!file) return false;
        if (CrashRequestedWhileWriting(FileName(path))) {
            WriteAll(file.get(), bytes.substr(0, bytes.size() / 2));
            CrashNow();
        }
        // The data reach the disk before the rename makes them the file.
        if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            // The handle is closed first, because the delete needs the file to be closed.
            file.reset();
            DeleteFileW(fresh.c_str());
            return false;
        }
    }
    // MOVEFILE_WRITE_THROUGH returns only after the rename has reached the disk.
    if (!MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(fresh.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    runtime::UniqueKernelHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // A file over 1 GiB counts as unreadable.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (1ll << 30)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr)) return std::nullopt;
        // A file that shrank while being read ends the loop early, and the resize trims the buffer
        // to what was read.
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace orvelle::abgleich
