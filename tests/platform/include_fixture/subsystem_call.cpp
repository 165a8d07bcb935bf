// A platform file that calls up into a subsystem: the include check must find it.
#include "platform/platform.h"

#include "environment/resource_module.h"
