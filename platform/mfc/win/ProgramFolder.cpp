/*
 * Asks Windows for the running module's path and cuts it after the last separator.
 */
#include "ProgramFolder.h"

#include <windows.h>

std::string ZoProgramFolder()
{
    std::string exe(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameA(nullptr, &exe[0], static_cast<DWORD>(exe.size()));
        // A count equal to the buffer size means truncation.
        if (n < exe.size()) {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const size_t slash = exe.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}
