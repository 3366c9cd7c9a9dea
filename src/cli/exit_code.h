#pragma once

// What the program returns to the shell when it runs a command instead of the window.
namespace exitcode {

inline constexpr int success = 0;
inline constexpr int failure = 1;
// The command line itself was wrong: an unknown command or option, a missing value.
inline constexpr int usage = 2;

} // namespace exitcode
