#pragma once

// The program speaks English (United States) whatever the machine's language: month and weekday
// names, the first day of the week and the form of times all follow it. main, the test mains and
// the screens tool call this right after creating the application, before any widget exists.
void installAppLocale();
