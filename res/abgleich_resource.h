#pragma once
// Resource ids of orvelle-abgleich.exe.
#define IDI_ABGLEICH 1
