// The platform's file-open dialog: a file-name edit, the current directory, the files of the
// directory that match the chosen filter, its directories with ".." to go up, and the filters.
// A name or path typed and confirmed is chosen; a directory typed is entered instead.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/core/dialog.h"
#include "platform/win.h"

namespace {

// Runs a modal dialog that lets the user pick a file and writes the choice back into the caller's
// OPENFILENAME. GetOpenFileName keeps the state on its stack and passes its address to
// FileOpenProc, which publishes it through Current before anything else reads it. Commands then
// lead to Fill, which lists a directory, to Enter, which changes it, or to Confirm, which checks
// the typed name. The name field is the meeting point: list selections are copied into it and
// Confirm reads only that field.
constexpr int kNameEdit = 101;
constexpr int kDirectoryText = 102;
constexpr int kFileList = 103;
constexpr int kDirectoryList = 104;
constexpr int kFilterList = 105;
constexpr char kUp[] = "..";

struct Filter {
    std::string name;
    std::string pattern;  // one or more patterns joined by ';'
};

struct FileOpen {
    // Belongs to the caller; its fields are written only in Confirm, once each check has passed,
    // so a cancelled dialog leaves them as they were.
    OPENFILENAME* ofn = nullptr;
    std::vector<Filter> filters;
    // Counts from 0, while nFilterIndex counts from 1; the two are converted on entry and in
    // Confirm.
    std::size_t filter = 0;
    std::string directory;  // with no trailing '/' unless it is the root
};

// The dialog is modal and opens no other file-open dialog, so one is open at a time.
FileOpen*& Current() {
    // Null outside a dialog's run. StateOf's callers dereference it unchecked, so they may run
    // only after WM_INITDIALOG has set it.
    static FileOpen* current = nullptr;
    return current;
}

FileOpen* StateOf(HWND /*dialog*/) {
    return Current();
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a directory counts as one; a path that cannot be
    // read counts as neither directory nor file.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string Joined(const std::string& directory, const std::string& name) {
    // An absolute name replaces the directory, which lets the user type a full path.
    if (!name.empty() && name.front() == '/') return name;
    // The root already ends in its slash: "/" and "etc" give "/etc", not "//etc".
    return directory == "/" ? "/" + name : directory + "/" + name;
}

// `path` with "." and ".." worked out.
std::string Normal(const std::string& path) {
    // Works on the text alone, without asking the file system, so ".." after a symbolic link drops
    // the link's name. "/home/a/../b/" keeps "home", adds "a", removes it again, adds "b", skips
    // the empty last part and gives "/home/b".
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        if (part == "..") {
            // Going up from the root stays at the root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    // The result starts with '/' and ends in one only for the root, the form FileOpen::directory
    // and the parent calculation in Confirm depend on.
    return out.empty() ? "/" : out;
}

bool Matches(const std::string& name, const std::string& patterns) {
    std::size_t at = 0;
    while (at <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', at), patterns.size());
        const std::string one = patterns.substr(at, end - at);
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*" leaves hidden files out.
        // With "*.txt;*.doc" one match is enough; spaces around ';' would count as part of a
        // pattern.
        if (!one.empty() && fnmatch(one.c_str(), name.c_str(), FNM_PERIOD) == 0) return true;
        at = end + 1;
    }
    return false;
}

std::string Text(HWND dialog, int id) {
    char text[1024] = {};
    GetDlgItemText(dialog, id, text, static_cast<int>(sizeof text));
    return text;
}

void AddLine(HWND dialog, int list, const std::string& line) {
    SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

std::string CurrentPattern(const FileOpen& s) {
    // A caller that gave no filters gets every file that is not hidden.
    return s.filter < s.filters.size() ? s.filters[s.filter].pattern : "*";
}

// Rebuilds both lists from s.directory but leaves the name field alone, so a pattern the user
// typed stays visible. A directory that cannot be opened shows no entries except the way up.
void Fill(HWND dialog, const std::string& pattern) {
    FileOpen& s = *StateOf(dialog);
    SetDlgItemText(dialog, kDirectoryText, s.directory.c_str());
    SendDlgItemMessage(dialog, kFileList, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog, kDirectoryList, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> files;
    std::vector<std::string> directories;
    if (DIR* d = ::opendir(s.directory.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            if (IsDirectory(Joined(s.directory, name))) {
                // The pattern applies to files only; directories stay listed under any filter
                // unless their name starts with a dot.
                if (name.front() != '.') directories.push_back(name);
            } else if (Matches(name, pattern)) {
                files.push_back(name);
            }
        }
        ::closedir(d);
    }
    // readdir promises no order. The sort compares bytes, so "Z" comes before "a".
    std::ranges::sort(files);
    std::ranges::sort(directories);
    for (const std::string& f : files) AddLine(dialog, kFileList, f);
    if (s.directory != "/") AddLine(dialog, kDirectoryList, kUp);
    for (const std::string& d : directories) AddLine(dialog, kDirectoryList, d);
}

void Enter(HWND dialog, const std::string& directory) {
    FileOpen& s = *StateOf(dialog);
    s.directory = Normal(directory);
    // Entering a directory goes back to the chosen filter, dropping a pattern typed by hand.
    const std::string pattern = CurrentPattern(s);
    SetDlgItemText(dialog, kNameEdit, pattern.c_str());
    Fill(dialog, pattern);
}

std::string Selected(HWND dialog, int list) {
    const LRESULT index = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives a negative value when nothing is selected; callers then see an empty
    // string.
    if (index < 0) return {};
    char text[1024] = {};
    SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
    return text;
}

void Refuse(HWND dialog, const std::string& text) {
    const FileOpen& s = *StateOf(dialog);
    MessageBox(dialog, text.c_str(), s.ofn->lpstrTitle ? s.ofn->lpstrTitle : "Open",
               MB_OK | MB_ICONEXCLAMATION);
}

void CopyOut(char* buffer, DWORD size, const std::string& text) {
    if (!buffer || size == 0) return;
    // size includes the terminator, so a buffer of 8 receives "report." from "report.txt".
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// OK: a pattern filters the list, a directory is entered, a file is chosen when it passes the
// checks the caller asked for.
void Confirm(HWND dialog) {
    FileOpen& s = *StateOf(dialog);
    const std::string typed = Text(dialog, kNameEdit);
    if (typed.empty()) return;
    // Tested before any path work, so text with a wildcard is never taken as a file name.
    if (typed.find_first_of("*?") != std::string::npos) {
        Fill(dialog, typed);
        return;
    }
    const std::string path = Normal(Joined(s.directory, typed));
    if (IsDirectory(path)) {
        Enter(dialog, path);
        return;
    }
    // For "/home/a.txt" the last slash is at 5, giving "/home"; for "/a.txt" it is at 0, and the
    // minimum length of 1 keeps "/" instead of an empty string.
    const std::string parent = path.substr(0, std::max<std::size_t>(path.rfind('/'), 1));
    if ((s.ofn->Flags & OFN_PATHMUSTEXIST) && !IsDirectory(parent)) {
        Refuse(dialog, "This directory does not exist:\r\n" + parent);
        return;
    }
    // Without this flag a name that does not exist yet is accepted.
    if ((s.ofn->Flags & OFN_FILEMUSTEXIST) && !IsFile(path)) {
        Refuse(dialog, "This file does not exist:\r\n" + path);
        return;
    }
    // The extra 1 is the terminator. Refusing here means CopyOut never shortens the path, though
    // it may still shorten the title.
    if (path.size() + 1 > s.ofn->nMaxFile) {
        Refuse(dialog, "This path is too long:\r\n" + path);
        return;
    }
    CopyOut(s.ofn->lpstrFile, s.ofn->nMaxFile, path);
    CopyOut(s.ofn->lpstrFileTitle, s.ofn->nMaxFileTitle, path.substr(path.rfind('/') + 1));
    s.ofn->nFilterIndex = static_cast<DWORD>(s.filter + 1);
    EndDialog(dialog, 1);
}

void Init(HWND dialog, FileOpen& s) {
    if (s.ofn->lpstrTitle) SetWindowText(dialog, s.ofn->lpstrTitle);
    for (const Filter& f : s.filters) AddLine(dialog, kFilterList, f.name);
    SendDlgItemMessage(dialog, kFilterList, LB_SETCURSEL, s.filter, 0);
    std::string initial = s.ofn->lpstrFile ? s.ofn->lpstrFile : "";
    if (initial.empty()) initial = CurrentPattern(s);
    SetDlgItemText(dialog, kNameEdit, initial.c_str());
    // A plain initial file name would match only itself as a pattern, so the list uses the filter
    // instead.
    Fill(dialog, initial.find_first_of("*?") != std::string::npos ? initial : CurrentPattern(s));
    SetFocus(GetDlgItem(dialog, kNameEdit));
}

BOOL FileOpenProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Must come before Init, whose call to Fill finds the state through Current.
            Current() = reinterpret_cast<FileOpen*>(lParam);
            Init(dialog, *Current());
            // FALSE tells the dialog manager to keep the focus that Init set.
            return FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            FileOpen& s = *StateOf(dialog);
            // OK, or a double click on a file, confirms the name.
            if (id == IDOK || (id == kFileList && code == LBN_DBLCLK)) {
                // Confirm reads the name field, not the list, so a double click relies on the
                // earlier LBN_SELCHANGE having copied the name there.
                Confirm(dialog);
            } else if (id == IDCANCEL) {
                EndDialog(dialog, 0);
            } else if (id == kFileList && code == LBN_SELCHANGE) {
                SetDlgItemText(dialog, kNameEdit, Selected(dialog, kFileList).c_str());
            } else if (id == kDirectoryList && code == LBN_SELCHANGE) {
                // With the name in the field, OK enters the directory through Confirm, ".."
                // included.
                SetDlgItemText(dialog, kNameEdit, Selected(dialog, kDirectoryList).c_str());
            } else if (id == kDirectoryList && code == LBN_DBLCLK) {
                // With no selection the joined path ends in a slash, which Normal removes, so the
                // same directory is listed again.
                Enter(dialog, Joined(s.directory, Selected(dialog, kDirectoryList)));
            } else if (id == kFilterList && code == LBN_SELCHANGE) {
                const LRESULT index = SendDlgItemMessage(dialog, kFilterList, LB_GETCURSEL, 0, 0);
                if (index >= 0) s.filter = static_cast<std::size_t>(index);
                const std::string pattern = CurrentPattern(s);
                SetDlgItemText(dialog, kNameEdit, pattern.c_str());
                Fill(dialog, pattern);
            } else {
                return FALSE;
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

std::vector<Filter> FiltersOf(LPCSTR text) {
    std::vector<Filter> filters;
    if (!text) return filters;
    // The text is pairs of terminated strings closed by an empty one: "Text\0*.txt\0All\0*\0\0"
    // gives two filters.
    while (*text) {
        Filter f;
        f.name = text;
        text += f.name.size() + 1;
        // A last name without a pattern is dropped.
        if (!*text) break;
        f.pattern = text;
        text += f.pattern.size() + 1;
        filters.push_back(std::move(f));
    }
    return filters;
}

platform::resource::ControlTemplate Control(int id, const char* cls, const char* text, int x, int y,
                                            int cx, int cy, std::uint32_t style) {
    return platform::resource::ControlTemplate{id, cls, text, x, y, cx, cy, style};
}

}  // namespace

namespace platform::controls {

resource::DialogTemplate FileOpenTemplate() {
    platform::resource::DialogTemplate t;
    t.name = "FILEOPEN";
    t.className = "CclDlg";
    t.caption = "Open";
    t.x = 20;
    t.y = 20;
    t.cx = 280;
    t.cy = 172;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // LBS_NOTIFY brings the LBN_ codes FileOpenProc acts on. LBS_SORT is left out because ".."
    // must stay first and a filter's row must equal its index in FileOpen::filters.
    constexpr std::uint32_t kList =
        LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    t.controls = {
        Control(-1, "CclStatic", "File &Name:", 8, 6, 130, 9, SS_LEFT),
        Control(kNameEdit, "EDIT", "", 8, 16, 130, 12,
                WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL),
        Control(-1, "CclStatic", "Directory:", 146, 6, 126, 9, SS_LEFT),
        Control(kDirectoryText, "CclStatic", "", 146, 18, 126, 9, SS_LEFT | SS_NOPREFIX),
        Control(kFileList, "LISTBOX", "", 8, 32, 130, 84, kList),
        Control(kDirectoryList, "LISTBOX", "", 146, 32, 126, 84, kList),
        Control(-1, "CclStatic", "List Files of &Type:", 8, 120, 130, 9, SS_LEFT),
        Control(kFilterList, "LISTBOX", "", 8, 130, 130, 36, kList),
        Control(IDOK, "CclBtn", "OK", 160, 136, 44, 24, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        Control(IDCANCEL, "CclBtn", "Cancel", 216, 136, 44, 24, WS_TABSTOP),
    };
    return t;
}

}  // namespace platform::controls

namespace {

std::string CurrentDirectory() {
    char buffer[4096] = {};
    return ::getcwd(buffer, sizeof buffer) ? buffer : "/";
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    if (!ofn) return FALSE;
    FileOpen state;
    state.ofn = ofn;
    state.filters = FiltersOf(ofn->lpstrFilter);
    // 2 selects index 1; 0 or a number past the end leaves the first filter chosen.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= state.filters.size())
        state.filter = ofn->nFilterIndex - 1;
    const std::string initial =
        ofn->lpstrInitialDir && *ofn->lpstrInitialDir ? ofn->lpstrInitialDir : CurrentDirectory();
    // A relative starting directory is taken from the process's working directory.
    state.directory = Normal(initial.front() == '/' ? initial : CurrentDirectory() + "/" + initial);
    if (!IsDirectory(state.directory)) state.directory = CurrentDirectory();
    // state outlives the dialog because the call returns only after it has ended.
    const int result = platform::core::RunModalDialog(
        platform::controls::FileOpenTemplate(), ofn->hwndOwner, FileOpenProc,
        reinterpret_cast<LPARAM>(&state),
        platform::core::DialogOptions{platform::core::DialogKind::Dialog, "FILEOPEN"});
    // state is about to go out of scope, so the shared pointer must not keep its address.
    Current() = nullptr;
    return result == 1 ? TRUE : FALSE;
}
