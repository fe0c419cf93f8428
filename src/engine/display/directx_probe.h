// The DirectX version probe, unit DXProbe.
#pragma once

// Which generation of the display libraries the system offers, asked before
// exclusive full screen on a Windows 95-family system. `version` is 0 (none or
// unusable), 0x100, 0x200, 0x300 or 0x500 (5 or later); `platform` 1 for the
// Windows 95 family, 2 for the NT family, 0 when the system version cannot be
// read or the display library is missing. Never changes the display; each
// failure is one line on the debugger output.
void ProbeDXVersion(int& version, int& platform);
