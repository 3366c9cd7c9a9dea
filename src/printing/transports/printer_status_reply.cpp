#include "printing/transports/printer_status_reply.h"

#include <optional>

namespace printerstatus {
namespace {

constexpr quint8 fixedMask = 0x93;
constexpr quint8 fixedBits = 0x12;
constexpr quint8 coverOpenBit = 0x04;
constexpr quint8 paperEndBits = 0x60;

bool isStatusByte(quint8 answer) { return (answer & fixedMask) == fixedBits; }

// The answer at index when it arrived and reads as a status byte.
std::optional<quint8> answerAt(const QByteArray& answers, qsizetype index)
{
    if (index >= answers.size()) {
        return std::nullopt;
    }
    const auto answer = static_cast<quint8>(answers.at(index));
    return isStatusByte(answer) ? std::optional(answer) : std::nullopt;
}

} // namespace

QByteArray request()
{
    // DLE EOT 2, DLE EOT 4.
    return QByteArray("\x10\x04\x02\x10\x04\x04", 6);
}

PrinterReadiness readinessFrom(const QByteArray& answers)
{
    // An open cover comes first: with the cover open a printer cannot tell whether the paper is
    // there, and closing it is the first thing to do anyway.
    if (const std::optional<quint8> cause = answerAt(answers, 0);
        cause && (*cause & coverOpenBit) != 0) {
        return PrinterReadiness::coverOpen;
    }
    if (const std::optional<quint8> paper = answerAt(answers, 1);
        paper && (*paper & paperEndBits) == paperEndBits) {
        return PrinterReadiness::paperOut;
    }
    return PrinterReadiness::ready;
}

} // namespace printerstatus
