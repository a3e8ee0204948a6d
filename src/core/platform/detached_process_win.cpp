/*
 * Starts another program on Windows without waiting for it, and checks beforehand whether a path
 * is an ordinary file. CreateProcessW takes one command line rather than a list, so each argument
 * is quoted and the results are joined with spaces.
 */
#include "core/platform/detached_process_win.h"

#include <windows.h>

namespace winplatform
{

bool isPlainFile(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

std::wstring quoteArgument(const std::wstring &argument)
{
    // An empty argument needs its quotes, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they stay.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

bool startDetached(const std::wstring &executable, const std::vector<std::wstring> &arguments)
{
    // CreateProcessW may write into the command line, so it needs a mutable buffer. The executable
    // comes first, as the program's argument zero.
    std::wstring commandLine = quoteArgument(executable);
    for (const std::wstring &argument : arguments)
        commandLine += L' ' + quoteArgument(argument);
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    // The application name is given apart, so the command line never chooses the program.
    const BOOL started = CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process);
    if (!started)
        return false;
    // Closing the handles only gives up this process's references; the started program runs on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace winplatform
