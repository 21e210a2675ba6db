#pragma once
// Control ids of the main window. Control arrays map (array, index) to an id.

namespace orvelle::app {

// The main window's class: what another program (a test, a benchmark) looks for to find it.
inline constexpr wchar_t kMainWindowClass[] = L"OrvelleMainWindow";

enum Form1Control : int {
    kMyTabStrip = 100,
    kFrame5,
    kSbar,
    kFrame3,
    kAdressSelectList,
    kSdfgh,
    kDolSourceTB,
    kIntervalList,
    kAlarmtypList,
    kAlarmBeiList,
    kAutoStartChk,
    kIconBlinkCHK,
    kCheck1,
    kSelfDialupCHK,
    kImage1,
    kImage2,
};

constexpr int Btn(int index) { return 1000 + index; }
constexpr int BtnIndex(int id) { return id - 1000; }
constexpr bool IsBtn(int id) { return id >= 1000 && id < 1200; }
constexpr int Layer(int index) { return 1200 + index; }
constexpr int ProxyFrame(int index) { return 1210 + index; }
constexpr int ProxyNameTB(int index) { return 1220 + index; }
constexpr int ProxyPortTB(int index) { return 1230 + index; }
constexpr int LoginNameTB(int index) { return 1240 + index; }
constexpr int LoginPasswortTB(int index) { return 1250 + index; }
constexpr int Text2(int index) { return 1300 + index; }
constexpr int Text3(int index) { return 1310 + index; }
constexpr int Text4(int index) { return 1320 + index; }
constexpr int Text5(int index) { return 1330 + index; }
constexpr int Text7(int index) { return 1340 + index; }

// Button indices of Btn.
enum BtnIndexes : int {
    kBtnManualCheck = 2,
    kBtnDeleteEntry = 3,
    kBtnHide = 4,
    kBtnInfo = 120,
    kBtnHelp = 121,
    kBtnEnd = 122,
};

}  // namespace orvelle::app
