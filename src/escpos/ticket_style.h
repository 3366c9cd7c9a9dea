/*
 * A line's alignment and weight; left-aligned regular by default.
 */
#pragma once

enum class TicketAlign { left, center, right };

struct TicketStyle {
    TicketAlign align = TicketAlign::left;
    bool bold = false;

    bool operator==(const TicketStyle&) const = default;
};
