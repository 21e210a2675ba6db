#pragma once
// The companion's own Run value "Orvelle-Abgleich", which starts it in the background at log-on.
// Orvelle's own Run value "Orvelle" is a different value and never touched here.
namespace orvelle::abgleich {

bool StartsWithWindows();
// Writes the value with this executable's quoted path, or removes it.
void SetStartWithWindows(bool on);

}  // namespace orvelle::abgleich
