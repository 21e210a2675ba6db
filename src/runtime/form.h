#pragma once
// A form: a top-level window whose controls are laid out from a table in twips, with the
// life cycle the handlers expect (load, show, hide, query-unload and unload with a reason),
// containers that are real child windows, the leave-field validation event, a key-press
// filter, and keyboard navigation in the table's tab order.
//
// The work is spread over files by concern: life cycle and dispatch (form.cpp), position and
// size (form_geometry.cpp), creating the controls (form_controls.cpp), containers
// (form_containers.cpp), the controls' events (form_control_events.cpp), owner-drawn controls
// (owner_draw.cpp) and the keyboard (keyboard_navigation.cpp).
#include "runtime/control_layout.h"
#include "runtime/handles.h"
#include "runtime/window_subclass.h"

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvelle::runtime {

// Why a form is being unloaded.
enum UnloadMode : int {
    kUnloadByUser = 0,         // close box, system menu, Alt+F4
    kUnloadByCode = 1,         // the program's own unload
    kUnloadByWindows = 2,      // Windows ends the session
    kUnloadByTaskManager = 3,  // a WM_CLOSE from outside: End task, taskkill, an uninstaller
};

class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Creates the window (hidden) and its controls, raises Form_Load, then shows the window
    // unless the form hid itself or was unloaded during the load.
    bool Load();
    bool IsLoaded() const { return hwnd_ != nullptr; }
    void Show();
    void Hide();
    bool IsVisible() const;
    // Raises Form_QueryUnload and Form_Unload; destroys the window unless one of them cancels.
    // A handler that throws is reported and counts as having returned where it threw: the
    // unload goes on, so a close never ends without Form_Unload.
    bool Unload(int mode);

    HWND Handle() const { return hwnd_; }
    // The control's window. The controls of a container created on first show come into being
    // here when one of them is asked for before that.
    HWND Control(int id);
    int ControlId(HWND control) const;  // 0 when the window is none of the form's controls
    const ControlLayout* LayoutOf(int id) const;
    int Dpi() const { return dpi_; }

    // Outer position and size in twips (of the normal position while minimised).
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;
    void SetLeftTwips(int left);
    void SetTopTwips(int top);
    void SetOuterSizeTwips(int width, int height);
    void SetClientSizeTwips(int width, int height);
    // Moves a control within its container; twips.
    void MoveControlTwips(int id, int left, int top, int width, int height);

    // Tab, Shift+Tab, Enter on a button and Alt+mnemonic for whichever loaded form the message
    // is meant for. The message loop calls this before translating a message.
    static bool PreTranslate(const MSG& msg);
    static int LoadedCount();
    // When the last loaded form goes, post WM_QUIT (the process ends). On by default.
    static void SetQuitWhenLastUnloaded(bool quit);

protected:
    virtual const wchar_t* WindowClassName() const = 0;
    virtual DWORD WindowStyle() const = 0;
    virtual DWORD WindowExStyle() const { return 0; }
    virtual const std::vector<ControlLayout>& Layout() const = 0;
    virtual int IconResource() const { return 0; }
    // The window that owns the form's window (none by default).
    virtual HWND OwnerWindow() const { return nullptr; }
    // The dpi the form lays out its controls and makes its fonts for: the system's, as the
    // program is system-DPI aware.
    virtual int ScreenDpi() const;
    // A container whose controls are created only when it first comes to be shown (or one of
    // them is asked for): for a page the user seldom opens, whose controls would otherwise be
    // made at every start for nothing.
    virtual bool CreatedOnFirstShow(int /*containerId*/) const { return false; }

    // After the controls exist and before Form_Load: design-time set-up (tab items, image lists).
    virtual void OnControlsCreated() {}
    // After the controls of a container created on first show came into being.
    virtual void OnContainerFilled(int /*containerId*/) {}
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& /*cancel*/, int /*mode*/) {}
    virtual void Form_Unload(bool& /*cancel*/) {}
    virtual void OnCommand(int /*id*/, int /*code*/) {}
    virtual LRESULT OnNotify(const NMHDR& /*header*/, bool& /*handled*/) { return 0; }
    // The focus moves from the control to another control of this form.
    virtual void OnValidate(int /*id*/) {}
    // A character typed into the control; false discards it.
    virtual bool OnKeyPress(int /*id*/, wchar_t /*character*/) { return true; }
    virtual void OnDestroy() {}
    // Messages the form itself does not handle.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // A page or frame: a real child window holding controls.
    struct Container {
        Form* form;
        ControlKind kind;
        std::wstring caption;
        HFONT font;
    };

    // form.cpp: life cycle and dispatch
    static LRESULT CALLBACK StaticWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT AnswerAfterFailure(UINT message, WPARAM wParam, LPARAM lParam);
    bool RegisterWindowClass() const;
    void OnNcDestroy();

    // form_controls.cpp: the controls from the layout table
    void CreateControls();
    void CreateControlsIn(int containerId);
    HWND CreateControl(const ControlLayout& item, HWND parent);
    HFONT FontFor(FontKind kind);
    HWND ExistingControl(int id) const;
    void FillContainer(int containerId);
    void FillContainersShownWith(HWND shown);
    void ShowToolTipsFrom(HWND picture);
    void AddToolTip(const ControlLayout& item, HWND control);

    // form_containers.cpp
    static bool RegisterContainerClass();
    static LRESULT CALLBACK ContainerProc(HWND, UINT, WPARAM, LPARAM) noexcept;
    LRESULT HandleContainerMessage(const Container& container, HWND window, UINT message,
                                   WPARAM wParam, LPARAM lParam);

    // form_control_events.cpp: leave event, key filter, focus on a press
    void ListenToControl(HWND control);
    std::optional<LRESULT> HandleControlMessage(HWND control, UINT message, WPARAM wParam);

    // owner_draw.cpp
    bool DrawItem(const DRAWITEMSTRUCT& item);

    // keyboard_navigation.cpp
    bool HandleKey(const MSG& msg);
    void MoveFocus(bool backwards);
    bool ClickMnemonic(wchar_t letter);
    int FocusedControlId() const;
    bool IsFocusable(const ControlLayout& item) const;

    HWND hwnd_ = nullptr;
    HWND toolTip_ = nullptr;  // made on first need; owned by the form's window, which takes it along
    int dpi_ = 96;
    bool loading_ = false;
    bool hiddenDuringLoad_ = false;
    bool destroying_ = false;
    bool closeFromSystemCommand_ = false;  // a WM_CLOSE now comes from SC_CLOSE
    UINT currentMessage_ = 0;              // the message being handled, for failure reports
    HFONT defaultFont_ = nullptr;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the form was left
    std::map<FontKind, UniqueFont> fonts_;
    std::map<int, HWND> controls_;
    std::map<HWND, int> ids_;
    std::map<int, UniqueBitmap> bitmaps_;
    std::vector<std::unique_ptr<Container>> containers_;
    std::vector<std::unique_ptr<WindowSubclass>> controlEvents_;
    std::set<int> waitingContainers_;  // created on first show, not shown yet
};

}  // namespace orvelle::runtime
