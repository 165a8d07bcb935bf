// Every host declaration that velto15 calls, and the stand-in host's own controls.
#ifndef KYHOST_H
#define KYHOST_H

#include <kyhost/allocator.h>
#include <kyhost/array.h>
#include <kyhost/block_table.h>
#include <kyhost/database.h>
#include <kyhost/db_object.h>
#include <kyhost/dimstyle_record.h>
#include <kyhost/entities.h>
#include <kyhost/export.h>
#include <kyhost/geometry.h>
#include <kyhost/object_id.h>
#include <kyhost/rx_object.h>
#include <kyhost/services.h>
#include <kyhost/sim.h>
#include <kyhost/status.h>
#include <kyhost/types.h>

#endif  // KYHOST_H
