#pragma once
// Resource ids shared by the resource script and the code.
#define IDI_ORVELLE 1
#define IDB_LOGO 101
#define IDB_IMAGE2 102
#define IDB_LIST_PAGE 103
#define IDB_LIST_WATCH 104
#define IDB_ABOUT_STRIP 105
// The list's two pictures drawn at 24 x 24 pixels, for 150 %.
#define IDB_LIST_PAGE_24 106
#define IDB_LIST_WATCH_24 107
