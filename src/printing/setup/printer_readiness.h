#pragma once

// Whether a printer can print now, as it reports itself before a ticket.
enum class PrinterReadiness { ready, paperOut, coverOpen };
