// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The Windows build's installer, uninstaller and zip, under wine
// (scripts/test-windows.sh): installed and uninstalled with nothing left,
// one install whatever the folder, over a running Strokva and over an
// executable held open, a newer install asked before it is replaced, the
// uninstall entry's quiet uninstall and its status, and the files of the
// zip and of the install folder.
#include "session.h"
#include "wine.h"
#include "wine_run.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child.h"
#include "scratch.h"

namespace fs = std::filesystem;

namespace {

// The files under the prefix's drive C:, but for the temporary files of
// Windows and its users, where NSIS's uninstaller runs a copy of itself.
std::set<std::string> DriveC()
{
    std::set<std::string> files;
    const fs::path c = fs::path(Prefix()) / "drive_c";
    for (auto i = fs::recursive_directory_iterator(c); i != fs::recursive_directory_iterator(); ++i) {
        const std::string path = fs::relative(i->path(), c).string();
        if (path.find("/Temp") == std::string::npos && path.rfind("windows/temp", 0) != 0)
            files.insert(path);
    }
    return files;
}

// Whether `text` has lines, each ended by CR LF, as Windows' text files.
bool WindowsLines(const std::string& text)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            if (i == 0 || text[i - 1] != '\r')
                return false;
            ++lines;
        }
    return lines > 0 && text.back() == '\n';
}

constexpr char kUninstallKey[] = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Strokva";
constexpr char kShortcut[] = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Strokva.lnk";
constexpr char kInstalled[] = "C:\\Program Files\\Strokva";
constexpr char kSetup[] = "/strokva-" STROKVA_VERSION "-setup.exe";

// THIRD-PARTY.txt: the notices that the licences of the libraries linked
// into strokva.exe ask for in every copy, each with its permission text.
void ExpectNotices(const std::string& notices)
{
    for (const char* says : {"Copyright (c) 1999-2000 Pawel W. Olszta", "shall be included in",
                             "the mingw-w64 project", "Zope Public License", "Redistributions in binary form",
                             "Lucent Technologies", "permission notice and warranty disclaimer"})
        EXPECT_NE(notices.find(says), std::string::npos) << "THIRD-PARTY.txt does not say " << says;
}

TEST(Installer, InstallsAShortcutThatStartsStrokvaAndUninstallsEverything)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::set<std::string> before = DriveC();
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    for (const char* file : {"strokva.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(InPrefix(std::string(kInstalled) + "\\" + file))) << file;
    for (const char* text : {"README.txt", "LICENSE.txt", "THIRD-PARTY.txt"})
        EXPECT_TRUE(WindowsLines(Contents(InPrefix(std::string(kInstalled) + "\\" + text)))) << text;
    ExpectNotices(Contents(InPrefix(std::string(kInstalled) + "\\THIRD-PARTY.txt")));
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut)));
    const Ran entry = RunWine({"reg", "query", kUninstallKey});
    EXPECT_EQ(entry.status, 0);
    for (const char* value : {"DisplayName    REG_SZ    Strokva", "DisplayVersion    REG_SZ    " STROKVA_VERSION,
                              "Publisher    REG_SZ    The Strokva developers",
                              "DisplayIcon    REG_SZ    C:\\Program Files\\Strokva\\strokva.exe,0",
                              "UninstallString    REG_SZ    \"C:\\Program Files\\Strokva\\uninstall.exe\""})
        EXPECT_NE(entry.out.find(value), std::string::npos) << value << " in\n" << entry.out;

    {
        // As the Start menu starts it: wine's start opens the shortcut.
        Program app({kShortcut}, {}, WineCommand("start"));
        ReportFailures(app);
        ASSERT_TRUE(app.Ok()) << app.Problem() << ", exit status " << app.WaitForExit() << ", stderr: " << app.Stderr();
        app.Drag({{50, 200}, {350, 200}});
        const Frame f = app.WaitFor("300 ink pixels", [](const Frame& shown) { return shown.InkCount() == 300; });
        EXPECT_EQ(f.InkColumnsInRow(200), Span(50, 350));
        app.Key(XK_Escape);
        EXPECT_EQ(app.WaitForExit(), 0);
    }

    ASSERT_EQ(RunWine({std::string(kInstalled) + "\\uninstall.exe", "/S"}).status, 0);
    // The uninstaller hands over to its copy in the temporary folder and
    // ends; the copy removes the files.
    const bool removed = PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); });
    EXPECT_TRUE(removed) << kInstalled << " is still there " << WithinDeadline();
    EXPECT_FALSE(fs::exists(InPrefix(kShortcut)));
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    const std::set<std::string> after = DriveC();
    std::vector<std::string> left;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(left));
    EXPECT_TRUE(left.empty()) << "left behind: " << ::testing::PrintToString(left);
}

// The entry's value `name`, as `reg query` gives it.
std::string EntryValue(const char* name)
{
    const Ran entry = RunWine({"reg", "query", kUninstallKey, "/v", name});
    const std::string marker = std::string(name) + "    REG_SZ    ";
    const std::string::size_type at = entry.out.find(marker);
    if (at == std::string::npos)
        return "";
    const std::string value = entry.out.substr(at + marker.size());
    return value.substr(0, value.find_first_of("\r\n"));
}

// Installed again into another folder (/D=), Strokva is there alone: the
// install in the default folder is uninstalled first, and an uninstaller
// left in a third folder by an older install, run there, leaves the live
// install's entry and shortcut alone.
TEST(Installer, IntoAnotherFolderLeavesOneStrokvaThatAnOldUninstallerDoesNotTouch)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::set<std::string> before = DriveC();
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    // NSIS takes /D= unquoted and last, so a folder without spaces.
    const char elsewhere[] = "C:\\Apps\\Strokva";
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S", std::string("/D=") + elsewhere}).status, 0);
    EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
        << "the install in " << kInstalled << " is still there " << WithinDeadline();
    for (const char* file : {"strokva.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(InPrefix(std::string(elsewhere) + "\\" + file))) << file;
    EXPECT_EQ(EntryValue("InstallLocation"), elsewhere);
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut)));

    const char old[] = "C:\\Old";
    fs::create_directories(InPrefix(old));
    fs::copy_file(InPrefix(std::string(elsewhere) + "\\uninstall.exe"), InPrefix(std::string(old) + "\\uninstall.exe"));
    EXPECT_EQ(RunWine({std::string(old) + "\\uninstall.exe", "/S", std::string("_?=") + old}).status, 0);
    EXPECT_TRUE(PollFor(kDeadline, [&] { return !fs::exists(InPrefix(old)); }))
        << old << " is still there " << WithinDeadline();
    EXPECT_EQ(EntryValue("InstallLocation"), elsewhere) << "the old uninstaller took the entry";
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut))) << "the old uninstaller took the shortcut";
    EXPECT_TRUE(fs::exists(InPrefix(std::string(elsewhere) + "\\strokva.exe")));

    EXPECT_EQ(RunWine({std::string(elsewhere) + "\\uninstall.exe", "/S", std::string("_?=") + elsewhere}).status, 0);
    EXPECT_TRUE(PollFor(kDeadline, [&] { return !fs::exists(InPrefix(elsewhere)); }))
        << elsewhere << " is still there " << WithinDeadline();
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    fs::remove(InPrefix("C:\\Apps"));
    const std::set<std::string> after = DriveC();
    std::vector<std::string> left;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(left));
    EXPECT_TRUE(left.empty()) << "left behind: " << ::testing::PrintToString(left);
}

constexpr char kLicense[] = "C:\\Program Files\\Strokva\\LICENSE.txt";
constexpr char kAnOlderLicence[] = "an older Strokva's licence\r\n";

// Takes away, when the test ends however it ends, what it installed, with
// every wine process of the test: the tests of one test program share a
// prefix.
struct Uninstalls {
    ~Uninstalls()
    {
        EndWine();
        if (!fs::exists(InPrefix(kInstalled)))
            return;
        EXPECT_EQ(RunWine({std::string(kInstalled) + "\\uninstall.exe", "/S"}).status, 0);
        EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
            << kInstalled << " is still there " << WithinDeadline();
    }
};

// Installs Strokva silently, then makes the install one that a test can
// tell from a new one: an older licence, and an older version in its entry.
void InstallAnOlderOne()
{
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    std::ofstream(InPrefix(kLicense), std::ios::binary) << kAnOlderLicence;
    ASSERT_EQ(RunWine({"reg", "add", kUninstallKey, "/v", "DisplayVersion", "/d", "0.9", "/f"}).status, 0);
}

// Whether the older install is there as it was: its files, its shortcut
// and its entry.
void ExpectTheOlderOne(const char* after)
{
    SCOPED_TRACE(after);
    EXPECT_EQ(Contents(InPrefix(kLicense)), kAnOlderLicence) << "the install was changed";
    for (const char* file : {"strokva.exe", "README.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(InPrefix(std::string(kInstalled) + "\\" + file))) << file;
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut)));
    const Ran entry = RunWine({"reg", "query", kUninstallKey, "/v", "DisplayVersion"});
    EXPECT_NE(entry.out.find("DisplayVersion    REG_SZ    0.9"), std::string::npos) << entry.out;
}

// The uninstaller run in its own folder, so that its status is its own:
// started otherwise, NSIS's uninstaller hands over to a copy of itself in
// the temporary folder and ends at once, with status 0. NSIS reads the
// folder from the rest of the command line, and wine quotes an argument
// with a space in it: split there, the parts come back as written.
std::vector<std::string> UninstallInPlace(bool silent)
{
    std::vector<std::string> command = {std::string(kInstalled) + "\\uninstall.exe"};
    if (silent)
        command.push_back("/S");
    command.insert(command.end(), {"_?=C:\\Program", "Files\\Strokva"});
    return command;
}

// An older install (InstallAnOlderOne) with its Strokva running, started
// as its shortcut starts it; taken away at the end (Uninstalls).
class RunningInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UnderWine())
            GTEST_SKIP() << kWhereTheyRun;
        uninstalls.emplace();
        ASSERT_NO_FATAL_FAILURE(InstallAnOlderOne());
        app = std::make_unique<Program>(std::vector<std::string>{}, std::vector<std::string>{},
                                        WineCommand(std::string(kInstalled) + "\\strokva.exe"));
        ReportFailures(*app);
        ASSERT_TRUE(app->Ok()) << app->Problem();
    }
    // Declared first, so that the program has gone when it runs.
    std::optional<Uninstalls> uninstalls;
    std::unique_ptr<Program> app;
};

// While Strokva runs, a silent install changes nothing and ends with status
// 2, and so does a silent uninstall, which keeps the entry to uninstall it
// by once Strokva is closed. With it closed, both work.
TEST_F(RunningInstall, SilentlyChangesNothingWhileStrokvaRuns)
{
    EXPECT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 2);
    ExpectTheOlderOne("after an install");
    EXPECT_EQ(RunWine(UninstallInPlace(true)).status, 2);
    ExpectTheOlderOne("after an uninstall");
    app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
    EXPECT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    EXPECT_TRUE(WindowsLines(Contents(InPrefix(kLicense)))) << "the licence was not installed again";
    EXPECT_NE(Contents(InPrefix(kLicense)), kAnOlderLicence);
    const Ran entry = RunWine({"reg", "query", kUninstallKey, "/v", "DisplayVersion"});
    EXPECT_NE(entry.out.find("DisplayVersion    REG_SZ    " STROKVA_VERSION), std::string::npos) << entry.out;
    EXPECT_EQ(RunWine(UninstallInPlace(true)).status, 0);
    EXPECT_FALSE(fs::exists(InPrefix(std::string(kInstalled) + "\\strokva.exe")));
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    // The uninstaller's copy takes it and its folder away once it has ended.
    EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
        << kInstalled << " is still there " << WithinDeadline();
}

// As software managers run it: the entry's QuietUninstallString, from a
// command script. Its status is the uninstall's, 2 while Strokva runs, and
// once Strokva is closed 0, with nothing left.
TEST_F(RunningInstall, TheQuietUninstallStringEndsWithTheUninstallsStatus)
{
    const std::string quiet = EntryValue("QuietUninstallString");
    ASSERT_NE(quiet, "") << "the entry has no QuietUninstallString";
    const char script[] = "C:\\quiet-uninstall.cmd";
    std::ofstream(InPrefix(script), std::ios::binary) << quiet << "\r\nexit /b %errorlevel%\r\n";
    EXPECT_EQ(RunWine({"cmd", "/c", script}).status, 2);
    ExpectTheOlderOne("after the quiet uninstall");
    app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
    EXPECT_EQ(RunWine({"cmd", "/c", script}).status, 0);
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    EXPECT_FALSE(fs::exists(InPrefix(kShortcut)));
    EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
        << kInstalled << " is still there " << WithinDeadline();
    fs::remove(InPrefix(script));
}

// An installer or uninstaller that a user runs, with its window and what
// wine's message boxes say (WINEDEBUG's msgbox channel).
class Interactive {
public:
    explicit Interactive(const std::vector<std::string>& command)
    {
        Child child = WineChild(command);
        for (std::string& setting : child.environment)
            if (setting.rfind("WINEDEBUG=", 0) == 0)
                setting = "WINEDEBUG=-all,+msgbox";
        child.err = err_;
        pid_ = StartChild(child);
        display_ = XOpenDisplay(nullptr);
    }
    ~Interactive()
    {
        if (pid_ > 0 && !ended_)
            kill(pid_, SIGKILL);
        Forget(pid_);
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    Interactive(const Interactive&) = delete;
    Interactive& operator=(const Interactive&) = delete;

    // Waits for a shown window titled `title`; whether it came.
    bool Shows(const std::string& title)
    {
        return display_ != nullptr && Poll([&] { return ShownTitled(display_, title) != 0 || Ended(); }) &&
               ShownTitled(display_, title) != 0;
    }
    // Types `key` into the window titled `title`, given the keyboard's
    // focus first, as no window manager runs to give it on a click.
    void Type(const std::string& title, KeySym key)
    {
        const Window window = ShownTitled(display_, title);
        if (window == 0)
            return;
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
    }
    // Whether a message box has said `text` so far.
    bool Said(const std::string& text) const { return Contents(err_).find(text) != std::string::npos; }
    bool Ended()
    {
        if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_)
            ended_ = true;
        return ended_;
    }
    // Its exit status once it has ended, or -1.
    int ExitStatus() { return Poll([&] { return Ended(); }) && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    Display* display() const { return display_; }

private:
    std::string err_ = std::string(std::getenv("TMPDIR")) + "/interactive-err";
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    Display* display_ = nullptr;
};

// Closes Strokva as its user does once told to, with its window's close
// button, while the installer's message waits.
void CloseStrokva(Program& app)
{
    app.Close();
    EXPECT_EQ(app.WaitForExit(), 0);
}

// NSIS's wizard is titled with a space after the name; its message boxes
// without.
constexpr char kSetupWizard[] = "Strokva Setup ";
constexpr char kSetupBox[] = "Strokva Setup";
constexpr char kRunning[] = "Strokva is running.";

// A strokva.exe that another program holds open (a virus scanner, say,
// with no Strokva running to tell of) cannot be replaced: a silent install
// then stops with status 2 and leaves the install as it was, not new files
// beside the old executable.
TEST(Installer, OverAnExecutableHeldOpenStopsAndKeepsTheOldInstall)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    Uninstalls uninstalls;
    ASSERT_NO_FATAL_FAILURE(InstallAnOlderOne());
    const char marker[] = "C:\\held";
    {
        Interactive holder({Tool("hold_file.exe"), std::string(kInstalled) + "\\strokva.exe", marker});
        ASSERT_TRUE(Poll([&] { return fs::exists(InPrefix(marker)) || holder.Ended(); }) && !holder.Ended())
            << "hold_file did not hold strokva.exe " << WithinDeadline();
        EXPECT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 2);
        ExpectTheOlderOne("after the install");
    }
    fs::remove(InPrefix(marker));
}

// Over a newer install, the installer asks before it replaces it, and
// answered No, ends with status 2 having changed nothing.
TEST(Installer, OverANewerInstallAsksFirst)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    Uninstalls uninstalls;
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    ASSERT_EQ(RunWine({"reg", "add", kUninstallKey, "/v", "DisplayVersion", "/d", "9.9", "/f"}).status, 0);
    std::ofstream(InPrefix(kLicense), std::ios::binary) << kAnOlderLicence;
    Interactive setup({WindowsBuild() + kSetup});
    ASSERT_TRUE(setup.Shows(kSetupBox)) << "no question " << WithinDeadline();
    EXPECT_TRUE(Poll([&] { return setup.Said("Strokva 9.9, a newer version, is installed."); }))
        << "the question does not say that a newer Strokva is installed";
    setup.Type(kSetupBox, XK_n);
    EXPECT_EQ(setup.ExitStatus(), 2);
    EXPECT_EQ(EntryValue("DisplayVersion"), "9.9");
    EXPECT_EQ(Contents(InPrefix(kLicense)), kAnOlderLicence) << "the install was changed";
}

// Installing over a running Strokva, as a user does: the installer says
// that Strokva runs and waits for it to be closed; once it is, Retry goes
// on, and the finish page starts the new Strokva.
TEST_F(RunningInstall, AsksToCloseStrokvaThenInstallsAndStartsIt)
{
    Interactive setup({WindowsBuild() + kSetup});
    ASSERT_TRUE(setup.Shows(kSetupWizard)) << "no installer " << WithinDeadline();
    // An install is there: the installer keeps its folder, with no page to
    // choose one, and goes straight to installing.
    ASSERT_TRUE(setup.Shows(kSetupBox)) << "no message " << WithinDeadline();
    EXPECT_TRUE(Poll([&] { return setup.Said(kRunning); })) << "the message does not say that Strokva runs";
    ExpectTheOlderOne("while the installer asks");
    CloseStrokva(*app);
    // Retry; then Finish, with "Start Strokva" ticked, once the installer
    // has gone on to its last page.
    setup.Type(kSetupBox, XK_Return);
    EXPECT_TRUE(Poll([&] {
        if (ShownTitled(setup.display(), kSetupBox) == 0)
            setup.Type(kSetupWizard, XK_Return);
        return setup.Ended();
    })) << "the installer did not finish " << WithinDeadline();
    EXPECT_EQ(setup.ExitStatus(), 0);
    EXPECT_NE(Contents(InPrefix(kLicense)), kAnOlderLicence) << "not installed";
    EXPECT_TRUE(WindowsLines(Contents(InPrefix(kLicense))));
    EXPECT_TRUE(Poll([&] { return ShownTitled(setup.display(), "Strokva") != 0; }))
        << "the finish page did not start Strokva " << WithinDeadline();
}

// Cancelled while Strokva runs, an uninstall leaves everything as it was,
// its entry too, and ends with status 2.
TEST_F(RunningInstall, UninstallCancelledWhileStrokvaRunsKeepsEverything)
{
    Interactive uninstall(UninstallInPlace(false));
    ASSERT_TRUE(uninstall.Shows("Strokva Uninstall ")) << "no uninstaller " << WithinDeadline();
    // Uninstall, on the confirmation page.
    uninstall.Type("Strokva Uninstall ", XK_Return);
    ASSERT_TRUE(uninstall.Shows("Strokva Uninstall")) << "no message " << WithinDeadline();
    EXPECT_TRUE(Poll([&] { return uninstall.Said(kRunning); })) << "the message does not say that Strokva runs";
    uninstall.Type("Strokva Uninstall", XK_Escape);
    EXPECT_EQ(uninstall.ExitStatus(), 2);
    ExpectTheOlderOne("after the cancelled uninstall");
    CloseStrokva(*app);
}

// The zip, for those who do not install: the program, a word on how to use
// it and its licence, in one folder, the texts as Windows' text files.
TEST(Packages, TheZipHoldsTheProgramHowToUseItAndItsLicence)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::string name = "strokva-" STROKVA_VERSION "-win64";
    const std::string zip = WindowsBuild() + "/" + name + ".zip";
    const Ran listed = RunHere({STROKVA_CMAKE, "-E", "tar", "tf", zip});
    ASSERT_EQ(listed.status, 0);
    std::set<std::string> entries;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);)
        entries.insert(line);
    EXPECT_EQ(entries, (std::set<std::string>{name + "/strokva.exe", name + "/README.txt", name + "/LICENSE.txt",
                                              name + "/THIRD-PARTY.txt"}));
    const std::string unpacked = std::string(std::getenv("TMPDIR")) + "/unpacked";
    fs::create_directory(unpacked);
    ASSERT_EQ(RunHere({STROKVA_CMAKE, "-E", "chdir", unpacked, STROKVA_CMAKE, "-E", "tar", "xf", zip}).status, 0);
    EXPECT_TRUE(Contents(unpacked + "/" + name + "/strokva.exe") == Contents(WindowsBuild() + "/strokva.exe"))
        << "the zip's strokva.exe is not the one built";
    const std::string readme = Contents(unpacked + "/" + name + "/README.txt");
    EXPECT_TRUE(WindowsLines(readme));
    for (const char* says : {"Left button drag", "1 to 9", "Esc", "uninstall", "OpenGL"})
        EXPECT_NE(readme.find(says), std::string::npos) << "README.txt does not say " << says;
    EXPECT_TRUE(WindowsLines(Contents(unpacked + "/" + name + "/LICENSE.txt")));
    const std::string notices = Contents(unpacked + "/" + name + "/THIRD-PARTY.txt");
    EXPECT_TRUE(WindowsLines(notices));
    ExpectNotices(notices);
}

} // namespace
