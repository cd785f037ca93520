// A child on a pseudo-terminal of its own, between it and the user's terminal: the child's output
// is copied through, the user's keys are passed on, and an answerer may type in between.
#pragma once

#include "dos/host_process.h"

namespace dos {

// A new pseudo-terminal with the size and modes of ours; false when none can be had.
bool OpenPseudoTerminal(int& master, int& slave);

// In the child, before exec: the slave becomes its controlling terminal and its standard streams.
void TakePseudoTerminal(int master, int slave);

// In the parent until the child's side is closed: output to our standard output, our standard
// input to the child, and each piece of output shown to the answerer. Our terminal is in raw
// mode meanwhile (the child's terminal does the echo and the line editing) and comes back as it
// was; an answerer that used the terminal itself finds it in the mode it left it.
void RelayTerminal(int master, const OutputAnswerer& answerer);

// For an answerer that drew on the terminal meanwhile: the terminal is cleared and shows the
// child's last lines again, as the child left them. Nothing outside a relay.
void RepaintRelayedOutput();

}  // namespace dos
