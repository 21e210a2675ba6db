/*
 * Records every seam call into public vectors while installed. Construction swaps this object in
 * and keeps the previous seams, and destruction puts them back, so nested instances must end in
 * reverse order of creation.
 */
#include "recording_seams.h"

namespace orvelle::testing {

RecordingSeams::RecordingSeams() : previous_(runtime::InstallSeams(this)) {}

RecordingSeams::~RecordingSeams() { runtime::InstallSeams(previous_); }

int RecordingSeams::ShowMessage(HWND, const std::wstring& text, const std::wstring& title,
                                UINT flags) {
    messages.push_back({text, title, flags});
    // The callback runs after recording and before the scripted answer is taken, as if reacting
    // while the box is on screen.
    if (onMessage) onMessage(messages.back());
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingSeams::Beep(UINT type) { beeps.push_back(type); }

void RecordingSeams::OpenWithShell(HWND owner, const std::wstring& verb, const std::wstring& target,
                                  int showMode) {
    shellOpens.push_back({owner, verb, target, showMode});
}

SIZE RecordingSeams::ScreenSizePixels() { return screen; }

double RecordingSeams::SecondsSinceMidnight() {
    // Each read adds a microsecond, so successive reads differ.
    clock += 0.000001;
    return clock;
}

}  // namespace orvelle::testing
