#pragma once
// The proxy and login fields of the options page. They show the connection values of the model,
// loaded once at start, and each field is stored when the user leaves it. Rows: 0 HTTP proxy,
// 1 FTP proxy, 2 login; a row's keys are the field's key name followed by the row index
// ("ProxyName1").
#include "core/connection_settings.h"

#include <windows.h>

#include <string>

namespace orvelle::settings {

struct ConnectionFields {
    HWND ProxyNameTB[2] = {};   // host of the HTTP (0) and FTP (1) proxy
    HWND ProxyPortTB[2] = {};   // their ports
    HWND LoginNameTB = {};      // row 2
    HWND LoginPasswortTB = {};  // row 2, shows "*" for every character
    core::ConnectionSettings* values = nullptr;  // what the fields show and the store holds
};

inline constexpr int kLoginRow = core::kLoginRow;

// The six values from the settings store, the password unscrambled.
core::ConnectionSettings ReadStoredConnectionSettings();
// Reads the six values into the model and fills the fields from it (the watch list is loaded
// before, by the caller). Stores nothing.
void LoadConnectionFields(const ConnectionFields& fields);
// Fills the six fields from the model, as the options page shows them.
void ShowConnectionFields(const ConnectionFields& fields);

// Leave handlers: each stores its row's field unless start-up is still running. An index that
// names no field of its array does nothing.
void ProxyNameTB_Validate(const ConnectionFields& fields, int index);
void ProxyPortTB_Validate(const ConnectionFields& fields, int index);
void LoginNameTB_Validate(const ConnectionFields& fields, int index);
void LoginPasswortTB_Validate(const ConnectionFields& fields, int index);

// Whether a character typed into a port field may reach it; beeps once when it may not.
bool ProxyPortTB_KeyPress(int index, wchar_t character);

}  // namespace orvelle::settings
