/*
 * Converts between UTF-8 and UTF-16 in two passes of the Windows conversion calls: the first,
 * given no buffer, returns the length needed, and the second fills a string of that length.
 */
#include "text.h"

#include <windows.h>

namespace volleon::win32 {

std::wstring widen(std::string_view utf8) {
    // Returns at once on empty input, since the Windows calls treat a length of zero as an error.
    if (utf8.empty()) {
        return {};
    }
    // The view's length is given with its data: it need not end in a null.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

}  // namespace volleon::win32
