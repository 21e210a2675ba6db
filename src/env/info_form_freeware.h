#pragma once
// The About dialog: product, version and purpose, and three ways to reach the maker.
#include "runtime/form.h"
#include "runtime/handles.h"

#include <string>

namespace orvelle::env {

// The hidden top-level window that owns the dialog, created with the dialog object and destroyed
// after the dialog's own window (a base class, so that it outlives the form part).
class HiddenOwnerWindow {
protected:
    HiddenOwnerWindow();
    runtime::UniqueWindow ownerWindow_;
};

class InfoFormFreeware final : private HiddenOwnerWindow, public runtime::Form {
public:
    void Btn_Click(int index);
    void Image1_Click();

    // The texts the dialog builds (also for tests).
    static std::wstring CaptionText();
    static std::wstring LabelText();
    static std::wstring MailAddress();
    static std::wstring UpdateQuery();

    static constexpr int kLabel0 = 2000;
    static constexpr int kImage1 = 2001;
    static constexpr int kLine1 = 2002;
    static constexpr int Btn(int index) { return 2100 + index; }

protected:
    const wchar_t* WindowClassName() const override { return L"OrvelleInfoForm"; }
    DWORD WindowStyle() const override;
    DWORD WindowExStyle() const override { return WS_EX_DLGMODALFRAME; }
    const std::vector<runtime::ControlLayout>& Layout() const override;
    HWND OwnerWindow() const override;
    void OnControlsCreated() override;
    void Form_Load() override;
    void OnCommand(int id, int code) override;
};

}  // namespace orvelle::env
