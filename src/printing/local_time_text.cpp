/*
 * Formats an instant as local wall-clock text, dropping any fraction of a second and throwing when
 * the local time cannot be computed.
 */
#include "printing/local_time_text.h"

#include <array>
#include <ctime>
#include <stdexcept>

QString localTimeText(Instant instant, const char* format)
{
    const std::time_t time =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(instant));
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr) {
        throw std::runtime_error("The local time of an instant could not be computed");
    }
    std::array<char, 64> text{};
    // strftime returns 0 when the text needs more than 63 characters, so an overlong result
    // becomes an empty string.
    const std::size_t length = std::strftime(text.data(), text.size(), format, &fields);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(length));
}
