/*
 * Describes every control of the main window as one table of ControlLayout rows, built once and
 * handed out by reference for the rest of the run. Each row gives a control id, its kind and the
 * id of its parent (0 for the window itself), then position and size in twips relative to that
 * parent. Some rows also give a caption, and the later fields can add a font, a window style, a
 * tooltip and a bitmap resource. The rows run in this order: the tab strip, the watch-list page,
 * the options page, the bottom row, and the status bar last.
 */
#include "app/form1_layout.h"

#include "app/form1_controls.h"
#include "resource.h"
#include "watchlist/watch_list_view.h"


namespace orvelle::app {

using runtime::ControlKind;
using runtime::ControlLayout;
using runtime::FontKind;
using K = ControlKind;

// A function-local static is initialised on the first call only, and the language makes that first
// initialisation thread-safe; every call returns the same vector, so a reference taken once stays
// valid.
const std::vector<ControlLayout>& Form1Layout() {
    // Both page containers, Layer(0) and Layer(1), are given the same rectangle at 180,600 inside
    // the tab strip, so the table alone puts one page over the other. The bottom row starts at
    // 4920, just below the tab strip, which ends at 60 + 4755 = 4815. Its last button, at 7380 and
    // 1695 wide, ends at 9075, the row's full width. The status bar row fixes only its height of
    // 315 twips.
    static const std::vector<ControlLayout> layout = {
        {kMyTabStrip, K::TabStrip, 0, 60, 60, 9075, 4755, nullptr, 0, FontKind::TabCaption},

        // Watch-list page.
        {Layer(0), K::Container, 0, 180, 600, 8835, 4095, nullptr, 18},
        {kFrame3, K::Frame, Layer(0), 0, 0, 3135, 4035, L"Überwachungsliste", 24},
        {kAdressSelectList, K::ListView, kFrame3, 120, 300, 2895, 3615, nullptr, 1,
         FontKind::Default, watchlist::WatchListViewStyle()},
        {kSdfgh, K::Frame, Layer(0), 3240, 0, 5535, 4035, L"Einstellungen", 33},
        {Text3(0), K::CaptionField, kSdfgh, 180, 480, 1395, 315, L"Web-Adresse", 34},
        {kDolSourceTB, K::TextBox, kSdfgh, 1620, 480, 3795, 315, nullptr, 2},
        {Text3(2), K::CaptionField, kSdfgh, 180, 1020, 1395, 315, L"Prüfabstand", 35},
        {kIntervalList, K::DropDownList, kSdfgh, 1620, 1020, 3795, 315, nullptr, 3},
        {Text3(3), K::CaptionField, kSdfgh, 180, 1560, 1395, 315, L"Art des Alarms", 36},
        {kAlarmtypList, K::DropDownList, kSdfgh, 1620, 1560, 3795, 315, nullptr, 4},
        {Text3(5), K::CaptionField, kSdfgh, 180, 2100, 1395, 315, L"Alarm bei", 37},
        {kAlarmBeiList, K::DropDownList, kSdfgh, 1620, 2100, 3795, 315, nullptr, 5},
        {Btn(3), K::Button, kSdfgh, 4020, 3480, 1395, 435, L"&Eintrag löschen", 6},
        {Btn(2), K::Button, kSdfgh, 1320, 3480, 2595, 435, L"&Manueller Abgleich", 7},

        // Options page; its place is set by LayoutMainWindow.
        {Layer(1), K::Container, 0, 180, 600, 8835, 4095, nullptr, 20},
        {ProxyFrame(0), K::Frame, Layer(1), 0, 0, 8775, 2115, L"Proxy", 25},
        {Text2(0), K::CaptionField, ProxyFrame(0), 180, 480, 1995, 315, L"HTTP: Name oder IP", 26},
        {ProxyNameTB(0), K::TextBox, ProxyFrame(0), 2220, 480, 2115, 315, nullptr, 8},
        {Text4(0), K::CaptionField, ProxyFrame(0), 4860, 480, 495, 315, L"Port", 27},
        {ProxyPortTB(0), K::TextBox, ProxyFrame(0), 5400, 480, 1095, 315, nullptr, 9},
        {Text2(1), K::CaptionField, ProxyFrame(0), 180, 1020, 1995, 315, L"FTP: Name oder IP", 29},
        {ProxyNameTB(1), K::TextBox, ProxyFrame(0), 2220, 1020, 2115, 315, nullptr, 10},
        {Text4(1), K::CaptionField, ProxyFrame(0), 4860, 1020, 495, 315, L"Port", 30},
        {ProxyPortTB(1), K::TextBox, ProxyFrame(0), 5400, 1020, 1095, 315, nullptr, 11},
        {Text7(2), K::CaptionField, ProxyFrame(0), 180, 1560, 1995, 315, L"Login: Name", 32},
        {LoginNameTB(2), K::TextBox, ProxyFrame(0), 2220, 1560, 2115, 315, nullptr, 12},
        {Text5(2), K::CaptionField, ProxyFrame(0), 4860, 1560, 795, 315, L"Passwort", 31},
        {LoginPasswortTB(2), K::PasswordBox, ProxyFrame(0), 5700, 1560, 1275, 315, nullptr, 13},
        {ProxyFrame(1), K::Frame, Layer(1), 0, 2280, 8775, 1635, L"Weitere Einstellungen", 28},
        {kAutoStartChk, K::CheckBox, ProxyFrame(1), 240, 420, 5955, 195,
         L"&Autostart: Tool gleich beim Windows-Start aufrufen", 14},
        {kIconBlinkCHK, K::CheckBox, ProxyFrame(1), 240, 780, 5955, 195,
         L"&Icon in der Taskleiste in Alarm einbeziehen", 15},
        {kCheck1, K::CheckBox, ProxyFrame(1), 240, 1140, 1755, 195, L"&Einwahl-Verbindung", 16},
        {kSelfDialupCHK, K::CheckBox, ProxyFrame(1), 2160, 1140, 2295, 195,
         L"&bei Bedarf selbst herstellen", 17},

        // Bottom row.
        {kFrame5, K::HiddenFrame, 0, 60, 4920, 9075, 495, nullptr, 38},
        {kImage1, K::Picture, kFrame5, 0, 0, 2280, 450, nullptr, -1, FontKind::Default, 0,
         L"Klicken Sie hier, um noch mehr interessante Tamsel-Programme kennenzulernen ...",
         IDB_LOGO},
        {kImage2, K::Picture, kFrame5, 1800, 120, 780, 255, nullptr, -1, FontKind::Default, 0,
         L"Neuigkeiten von Tamsel", IDB_IMAGE2},
        {Btn(121), K::Button, kFrame5, 4680, 0, 795, 435, L"&Hilfe", 42},
        {Btn(120), K::Button, kFrame5, 5580, 0, 795, 435, L"&Info", 41},
        {Btn(122), K::Button, kFrame5, 6480, 0, 795, 435, L"&Ende", 40},
        {Btn(4), K::Button, kFrame5, 7380, 0, 1695, 435, L"&Ausblenden", 39, FontKind::Bold},

        {kSbar, K::StatusBar, 0, 0, 0, 0, 315, nullptr, 21},
    };
    // The same static vector on every call; nothing in this file changes it after construction.
    return layout;
}

}  // namespace orvelle::app
