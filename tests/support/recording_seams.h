#pragma once
// A stand-in for the seams that records every call and answers message boxes from a script,
// so that no test blocks on a modal box or starts a browser. Installed for its lifetime.
#include "runtime/seams.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orvelle::testing {

struct RecordedMessage {
    std::wstring text;
    std::wstring title;
    UINT flags;
};

struct RecordedShellOpen {
    HWND owner;
    std::wstring verb;
    std::wstring target;
    int showMode;
};

class RecordingSeams final : public runtime::Seams {
public:
    RecordingSeams();
    ~RecordingSeams() override;
    RecordingSeams(const RecordingSeams&) = delete;
    RecordingSeams& operator=(const RecordingSeams&) = delete;

    int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& title,
                    UINT flags) override;
    void Beep(UINT type) override;
    void OpenWithShell(HWND owner, const std::wstring& verb, const std::wstring& target,
                      int showMode) override;
    SIZE ScreenSizePixels() override;
    double SecondsSinceMidnight() override;

    // Called as each message box is shown (while it would be on the screen).
    std::function<void(const RecordedMessage&)> onMessage;
    // Answers for the next message boxes, in order; IDOK once they run out.
    std::deque<int> answers;
    SIZE screen{1024, 768};
    double clock = 0.0;  // advanced by one microsecond at each read

    std::vector<RecordedMessage> messages;
    std::vector<RecordedShellOpen> shellOpens;
    std::vector<UINT> beeps;

private:
    runtime::Seams* previous_;
};

}  // namespace orvelle::testing
