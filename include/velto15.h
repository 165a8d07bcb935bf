// velto15: every declaration that the library exports, and the host declarations they need,
// the host's services among them (the library works on their current database and globals).
#ifndef VELTO15_H
#define VELTO15_H

#include <kyhost/services.h>
#include <velto15/component.h>
#include <velto15/cstring.h>
#include <velto15/dim_layout.h>
#include <velto15/dimstyle_rules.h>
#include <velto15/environment.h>
#include <velto15/geometry.h>
#include <velto15/last_dimension.h>
#include <velto15/plot_rules.h>
#include <velto15/posting.h>
#include <velto15/rules.h>
#include <velto15/transforms.h>

#endif  // VELTO15_H
