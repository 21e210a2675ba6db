#include "app/companion_link.h"

#include "env/file_exists.h"
#include "runtime/wide_text.h"

#include <algorithm>

namespace orvelle::app {
namespace {

namespace msg = core::companion;

// The companion's window only queues a request; a hung one is given up at once.
constexpr UINT kRequestTimeoutMs = 500;
// Clicks while a start is under way start no more processes (a start too many would only end).
constexpr ULONGLONG kStartPatienceMs = 3'000;

std::wstring Wide(const char16_t* text) { return runtime::ToWideText(std::u16string(text)); }

bool IsCompanionWindow(HWND window) {
    wchar_t name[64] = {};
    return window && GetClassNameW(window, name, 64) > 0 && Wide(msg::kCompanionWindowClass) == name;
}

}  // namespace

std::unique_ptr<CompanionLink> CompanionLink::Beside(HWND window, const std::wstring& folder) {
    const std::wstring path = folder + Wide(msg::kCompanionExecutable);
    if (!env::FileExists(path)) return nullptr;
    return std::make_unique<CompanionLink>(window, path);
}

CompanionLink::CompanionLink(HWND window, std::wstring companionPath) : window_(window), path_(std::move(companionPath)) {}

bool CompanionLink::Send(HWND to, const msg::Request& request) const {
    const auto payload = msg::EncodeRequest(request);
    if (!payload || !IsCompanionWindow(to)) return false;
    COPYDATASTRUCT data{msg::kRequestTag, static_cast<DWORD>(payload->size()), const_cast<std::uint8_t*>(payload->data())};
    DWORD_PTR answer = FALSE;
    return SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&data),
                               SMTO_ABORTIFHUNG | SMTO_NORMAL, kRequestTimeoutMs, &answer) &&
           answer == TRUE;
}

// Of the companion's windows, the background instance's is the one that answers (a run with
// /EINMAL or /JETZT shows an icon of the same class for a while).
bool CompanionLink::FindRunning() {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, Wide(msg::kCompanionWindowClass).c_str(), nullptr));) {
        if (Send(window, {msg::RequestKind::Hello, u""})) {
            companion_ = window;
            return true;
        }
    }
    return false;
}

void CompanionLink::StartProcess() {
    // The companion keeps one background instance per user itself: a start too many just ends.
    std::wstring commandLine = L"\"" + path_ + L"\"";
    const std::wstring folder = path_.substr(0, path_.find_last_of(L'\\') + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        lastStart_ = GetTickCount64();
    }
}

void CompanionLink::Start() {
    if (!FindRunning()) StartProcess();
}

void CompanionLink::Ask(const msg::Request& request) {
    if (companion_ && Send(companion_, request)) return;
    companion_ = nullptr;
    if (FindRunning() && Send(companion_, request)) return;
    // Handed over once the companion announces itself with its first status.
    waiting_.push_back(request);
    if (lastStart_ == 0 || GetTickCount64() - lastStart_ > kStartPatienceMs) StartProcess();
}

void CompanionLink::RequestCheck(const std::u16string& address) {
    if (!address.empty()) Ask({msg::RequestKind::CheckNow, address});
}

void CompanionLink::Seen(const std::u16string& address) {
    const auto found = status_.find(address);
    if (found == status_.end() || !found->second.unseen) return;
    found->second.unseen = false;
    Ask({msg::RequestKind::Seen, address});
}

bool CompanionLink::OnCopyData(HWND sender, const COPYDATASTRUCT& data) {
    if (data.dwData != msg::kStatusTag || !IsCompanionWindow(sender)) return false;
    auto entries = msg::DecodeStatus(static_cast<const std::uint8_t*>(data.lpData), data.cbData);
    if (!entries) return false;
    companion_ = sender;
    status_.clear();
    for (msg::EntryStatus& entry : *entries) status_[entry.address] = std::move(entry);
    // This arrives inside the companion's own send: what waits is handed over after the answer.
    if (!waiting_.empty()) PostMessageW(window_, HandOverMessage(), 0, 0);
    return true;
}

void CompanionLink::HandOverWaiting() {
    if (!companion_) return;
    std::vector<msg::Request> requests;
    requests.swap(waiting_);
    for (const msg::Request& request : requests) Ask(request);
}

bool CompanionLink::StillThere() {
    HandOverWaiting();
    if (!companion_ || IsWindow(companion_)) return true;
    companion_ = nullptr;
    status_.clear();
    return false;
}

const msg::EntryStatus* CompanionLink::StatusOf(const std::u16string& address) const {
    if (!companion_) return nullptr;
    const auto found = status_.find(address);
    return found == status_.end() ? nullptr : &found->second;
}

}  // namespace orvelle::app
