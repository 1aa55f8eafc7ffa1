// path-entry: puts a folder on PATH, or takes it off, for intcalc's installer and uninstaller,
// which run it hidden (nsExec). PATH is read and written whole, at any length Windows allows
// (32,767 characters), with its registry type (REG_EXPAND_SZ as a rule), and every other entry
// stays as it was, byte for byte. NSIS's own strings hold 1,024 characters.
//
//   path-entry SCOPE add FOLDER      0: appended ";FOLDER"   1: PATH names FOLDER already
//   path-entry SCOPE remove FOLDER   0: took it off          1: PATH does not name FOLDER
//   2: PATH could not be read or written, or FOLDER is no folder PATH can hold; unchanged
// SCOPE is machine (the system's PATH, for all users) or user (the user's own, HKCU\Environment).
// A user's PATH that add made is taken away whole by the remove that empties it.
//
// An entry names FOLDER as Windows compares paths: its variables expanded, without regard to
// case, with or without a trailing backslash. remove takes the entry written exactly as FOLDER
// if there is one, else the first that names it, with the ";" that add put before it, so that an
// add and a remove give PATH back byte for byte.
#include <windows.h>

#include <span>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* machine_environment =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr const wchar_t* user_environment = L"Environment";

enum exit_status { done = 0, unchanged = 1, failed = 2 };

struct path_value {
    std::wstring text;
    DWORD type = REG_EXPAND_SZ;
};

bool read_path(HKEY key, path_value& path)
{
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &path.type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) {
        path = {};
        return true;
    }
    if (status != ERROR_SUCCESS || (path.type != REG_SZ && path.type != REG_EXPAND_SZ)) {
        return false;
    }
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    status = RegQueryValueExW(key, L"Path", nullptr, &path.type,
                              reinterpret_cast<BYTE*>(data.data()), &size);
    if (status != ERROR_SUCCESS) {
        return false;
    }
    path.text.assign(data.data(), size / sizeof(wchar_t));
    while (!path.text.empty() && path.text.back() == L'\0') {
        path.text.pop_back();
    }
    return true;
}

// An empty PATH is written as none: no PATH is what an add to an empty one found.
bool write_path(HKEY key, const path_value& path)
{
    const auto size = static_cast<DWORD>((path.text.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        path.text.empty() ? RegDeleteValueW(key, L"Path")
                          : RegSetValueExW(key, L"Path", 0, path.type,
                                           reinterpret_cast<const BYTE*>(path.text.c_str()), size);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        return false;
    }
    // Programs started from now on, Explorer's included, see the new PATH.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, nullptr);
    return true;
}

// entry as Windows reads it: variables expanded, and no trailing backslash but a drive's.
std::wstring as_folder(const std::wstring& entry)
{
    std::wstring expanded(32768, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(entry.c_str(), expanded.data(),
                                                   static_cast<DWORD>(expanded.size()));
    expanded.resize(length > 0 && length <= expanded.size() ? length - 1 : 0);
    if (length == 0) {
        expanded = entry;
    }
    while (expanded.size() > 3 && (expanded.back() == L'\\' || expanded.back() == L'/')) {
        expanded.pop_back();
    }
    return expanded;
}

bool names_folder(const std::wstring& entry, const std::wstring& folder)
{
    const std::wstring a = as_folder(entry);
    const std::wstring b = as_folder(folder);
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Where each entry of text begins and ends, empty ones included.
struct span {
    std::size_t begin;
    std::size_t end;
};

std::vector<span> split_entries(const std::wstring& text)
{
    std::vector<span> entries;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == L';') {
            entries.push_back({begin, i});
            begin = i + 1;
        }
    }
    return entries;
}

exit_status add_folder(path_value& path, const std::wstring& folder)
{
    for (const span& entry : split_entries(path.text)) {
        if (names_folder(path.text.substr(entry.begin, entry.end - entry.begin), folder)) {
            return unchanged;
        }
    }
    path.text += path.text.empty() ? folder : L";" + folder;
    return done;
}

exit_status remove_folder(path_value& path, const std::wstring& folder)
{
    const std::vector<span> entries = split_entries(path.text);
    const span* found = nullptr;
    for (const span& entry : entries) {
        const std::wstring text = path.text.substr(entry.begin, entry.end - entry.begin);
        if (text == folder) {
            found = &entry;
            break;
        }
        if (found == nullptr && names_folder(text, folder)) {
            found = &entry;
        }
    }
    if (found == nullptr) {
        return unchanged;
    }
    // With the ";" before it, or after it when it is first.
    if (found->begin > 0) {
        path.text.erase(found->begin - 1, found->end - found->begin + 1);
    } else {
        path.text.erase(0, found == &entries.back() ? found->end : found->end + 1);
    }
    return done;
}

} // namespace

// cppcheck-suppress unusedFunction ; the entry point, as -municode links it
int wmain(int argc, wchar_t** argv)
{
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() != 4) {
        return failed;
    }
    const std::wstring scope = arguments[1];
    const std::wstring command = arguments[2];
    const std::wstring folder = arguments[3];
    // A ";" would split the folder into two entries, a '"' quote it; neither can be named.
    if (folder.empty() || folder.find_first_of(L";\"") != std::wstring::npos ||
        (command != L"add" && command != L"remove") || (scope != L"machine" && scope != L"user")) {
        return failed;
    }
    const bool machine = scope == L"machine";
    HKEY key = nullptr;
    if (RegCreateKeyExW(machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                        machine ? machine_environment : user_environment, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return failed;
    }
    path_value path;
    exit_status status = failed;
    if (read_path(key, path)) {
        status = command == L"add" ? add_folder(path, folder) : remove_folder(path, folder);
        if (status == done && !write_path(key, path)) {
            status = failed;
        }
    }
    RegCloseKey(key);
    return status;
}
