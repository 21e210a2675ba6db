#pragma once
// A real main window on the test display, with recorded seams and a clean settings key.
#include "app/form1.h"
#include "app/form1_controls.h"
#include "message_pump.h"
#include "recording_seams.h"
#include "startup_complete.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvelle::testing {

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        StartupComplete = false;
        // The download tool's three files, found on the PATH: the program only looks for them.
        for (const wchar_t* name : {L"wget.exe", L"libeay32.dll", L"ssleay32.dll"})
            tools.MakeFile(name);
        wchar_t path[32767] = {};
        GetEnvironmentVariableW(L"PATH", path, 32767);
        savedPath = path;
        SetEnvironmentVariableW(L"PATH", (tools.path() + L";" + savedPath).c_str());
    }
    void TearDown() override {
        if (form && form->IsLoaded()) form->EndProgram();
        PumpMessages();
        form.reset();
        DeleteSettingsKey();
        StartupComplete = false;
        SetEnvironmentVariableW(L"PATH", savedPath.c_str());
    }
    // Loads the main window as the program does at start, with the given argument text.
    void Start(const std::wstring& arguments = L"") {
        form = std::make_unique<app::Form1>(arguments);
        ASSERT_TRUE(form->Load());
        PumpMessages();
    }
    HWND Ctl(int id) const { return form->Control(id); }

    RecordingSeams seams;
    TempFolder tools;
    std::wstring savedPath;
    std::unique_ptr<app::Form1> form;
};

}  // namespace orvelle::testing
