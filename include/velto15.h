// velto15: every declaration that the library exports, and the host declarations they need:
// the host classes that its functions take and return, complete, and the host's services (the
// library works on their current database and globals). The stand-in host's test controls are
// not among them: those come only through kyhost.h.
#ifndef VELTO15_H
#define VELTO15_H

#include <kyhost/block_table.h>
#include <kyhost/database.h>
#include <kyhost/db_object.h>
#include <kyhost/dimstyle_record.h>
#include <kyhost/entities.h>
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
