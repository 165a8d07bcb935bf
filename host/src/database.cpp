// The stand-in host's drawing database.
#include <kyhost/database.h>

KyDbDatabase::KyDbDatabase() = default;

KyDbDatabase::~KyDbDatabase() = default;
