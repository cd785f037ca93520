#include "config/session.h"

namespace config {
SessionSettings Session;
}
