#pragma once
// The main window: the watch-list and options pages under a tab strip, the bottom row of
// buttons, the status bar; start-up, shut-down and the button dispatch.
#include "app/companion_link.h"
#include "app/form1_controls.h"
#include "app/notify_icon.h"
#include "app/single_instance.h"
#include "core/connection_settings.h"
#include "core/watch_list.h"
#include "env/info_form_freeware.h"
#include "runtime/form.h"
#include "runtime/handles.h"
#include "runtime/status_bar_clock.h"
#include "settings/connection_settings.h"
#include "watchlist/entry_editor.h"

#include <ole2.h>

#include <memory>
#include <optional>
#include <string>

namespace orvelle::app {


class Form1 final : public runtime::Form {
public:
    // The command-line text after the program's path; the instance claim, if any, is let go
    // when the window unloads.
    explicit Form1(std::wstring commandArguments, SingleInstance* instance = nullptr);
    ~Form1() override;

    void Btn_Click(int index);
    void Image1_Click();
    void EndProgram();

    void LayoutMainWindow();
    void SelectTab(int tab);
    void ShowPage(int page);
    void MyTabStrip_Click();
    void HideImage2();
    void LoadSettings();
    // The About dialog: one instance, loaded afresh after it was closed.
    void ShowInfoForm();

    const watchlist::EntryEditor& Editor() const { return editor_; }
    const core::WatchList& WatchList() const { return model_; }
    const core::ConnectionSettings& ConnectionValues() const { return connectionValues_; }
    env::InfoFormFreeware* InfoForm() const { return infoForm_.get(); }

    bool TabClickGuard() const { return tabClickGuard_; }
    int SelectedTabIndex() const { return selectedTabIndex_; }
    HICON SmallIcon() const { return smallIcon_.get(); }

    // The companion is looked for in this folder (ending in "\") instead of Orvelle's own; before
    // Load.
    void LookForCompanionIn(std::wstring folder) { companionFolder_ = std::move(folder); }
    const CompanionLink* Companion() const { return companion_.get(); }
    // The notification-area icon shows its alarm form.
    bool TrayIconInAlarm() const { return trayInAlarm_; }

protected:
    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    DWORD WindowStyle() const override;
    const std::vector<runtime::ControlLayout>& Layout() const override;
    int IconResource() const override;
    bool CreatedOnFirstShow(int containerId) const override;
    void OnControlsCreated() override;
    void OnContainerFilled(int containerId) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int mode) override;
    void Form_Unload(bool& cancel) override;
    void OnCommand(int id, int code) override;
    LRESULT OnNotify(const NMHDR& header, bool& handled) override;
    void OnValidate(int id) override;
    bool OnKeyPress(int id, wchar_t character) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetStatusBarPanels();
    // With the companion beside Orvelle (form1_companion.cpp).
    std::wstring CompanionFolder() const;
    void StartCompanion();
    void ManualCheck();
    void OpenEntryAsSeen();
    void IconBlinkCHK_Click();
    bool RowMarked(int row) const;
    bool IconBoxTicked();
    std::size_t UnseenRows() const;
    void ShowCompanionState();
    void ShowCompanionPanels(std::size_t unseenRows);
    void ShowTrayIconForm(std::size_t unseenRows);
    std::optional<LRESULT> CompanionMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowForSecondStart();

    std::wstring commandArguments_;
    SingleInstance* instance_ = nullptr;
    bool startupFinished_ = false;
    bool showRequested_ = false;  // a second start asked for the window during start-up
    bool tabClickGuard_ = false;
    int selectedTabIndex_ = 0;
    runtime::UniqueImageList imageList1_;
    runtime::UniqueIcon smallIcon_;
    runtime::UniqueMenu pumMain_;
    core::WatchList model_;
    core::ConnectionSettings connectionValues_;
    watchlist::EntryEditor editor_{};
    settings::ConnectionFields fields_{};
    runtime::ComPtr<IDropTarget> dropTarget_;
    NI_Private::TrayIcon tray_;
    std::unique_ptr<runtime::StatusBarClock> clock_;
    std::unique_ptr<env::InfoFormFreeware> infoForm_;
    std::wstring companionFolder_;
    std::unique_ptr<CompanionLink> companion_;
    runtime::UniqueIcon alarmIcon_;
    bool trayInAlarm_ = false;
    int unseenPanelPixels_ = 0;  // panel 2 widens to its text
};

}  // namespace orvelle::app
