// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The Windows build as the program under test, run by wine: where
// STROKVA_TEST_WINDOWS names the Windows build's folder (scripts/
// test-windows.sh sets it), the end-to-end tests start its strokva.exe
// instead of the Linux build. Each test program gets a wine prefix of its
// own, copied from the one in that folder, in its scratch folder, with HOME
// and wine's server folder there too; its wine server is ended at exit.
#ifndef STROKVA_TESTS_E2E_WINE_H
#define STROKVA_TESTS_E2E_WINE_H

#include <string>
#include <vector>

// Whether the tests run the Windows build.
bool UnderWine();
// The Windows build's folder: strokva.exe, the tests' Windows tools and the
// prefix to copy.
std::string WindowsBuild();
// The command that runs the Windows program `exe` (a path on Linux or
// Windows) under wine, and the environment changes it needs; the first call
// makes the prefix.
std::vector<std::string> WineCommand(const std::string& exe);
std::vector<std::string> WineEnvironment();
// A path on Linux as the Windows program sees it (wine's drive Z:).
std::string WindowsPath(const std::string& path);
// Ends the test's wine server, and with it every wine process of the test,
// and waits until it has gone; the next wine command starts it again, and it
// reads the prefix's registry afresh.
void EndWine();
// The test's prefix, and the path in it of `windowsPath` (C:\...).
std::string Prefix();
std::string InPrefix(const std::string& windowsPath);

#endif
