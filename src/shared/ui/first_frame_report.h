#pragma once

class QWidget;

// Start-up measurement. When the environment names TILLORA_FIRST_FRAME_REPORT, the program prints
// one line when its window has been painted for the first time, then quits at once, dropping what
// was queued to run after that frame:
//   first-frame monotonic_ns=<clock> cpu_ns=<process CPU so far> rss_kb=<resident memory>
// The monotonic clock is the machine's, so whoever started the process can subtract the moment it
// launched it. Without the variable nothing is installed.
namespace firstframereport {

void installIfAsked(QWidget& window);

} // namespace firstframereport
