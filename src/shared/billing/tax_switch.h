#pragma once

#include <QString>

// The stored "tax_enabled" setting read as a switch. The counter's tax line (through the store
// settings) and the recorded bill both read it here, so they never disagree: "true" in any letter
// case is on; anything else, or no value, is off.
namespace taxswitch {
bool isOn(const QString& storedValue);
} // namespace taxswitch
