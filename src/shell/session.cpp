/*
 * Defines the Session object that lives in namespace shell.
 */
#include "shell/session.h"

namespace shell {
SessionSettings Session;
}
