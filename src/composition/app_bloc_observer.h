#pragma once

#include "shared/bloc/bloc_observer.h"

// The process-wide observer of every state machine. It adds no behaviour of its own; it is the
// one place to hook in tracing of events and states while debugging.
class AppBlocObserver final : public BlocObserver {};
