// A subsystem source that reaches up into the shell: the layering check must refuse it.
#include "recurring/recurring.h"
#include "shell/shell_state.h"
